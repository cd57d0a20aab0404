#pragma once
// The hourglass while a long server call runs; restored when the guard goes,
// whatever way the block is left.

#include <QApplication>

namespace zerol {

class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace zerol
