#pragma once
// The class frame of computing items (variable, skip / jump, quota check):
// the item's code frame as a table of rules. Labels are stored as the
// frame's code=label lines, conditions as the item's valid-code list, one
// entry per code in the same order.

#include "editor/zr_frame.h"

namespace zerol {

class TfrGrid;

class TfrControls : public TzrFrame {
    Q_OBJECT
public:
    explicit TfrControls(QWidget* parent = nullptr);

    // Loads the rules of the item.
    void setCQ(TQuestion* item) override;
    void load() override;
    // Stores the rules into the item's code frame in use (creating the
    // item's own when it has none) and its valid-code list. Always true.
    bool commit() override;

    TfrGrid* grid() const { return m_grid; }

Q_SIGNALS:
    void modified();

private:
    TfrGrid* m_grid;
};

} // namespace zerol
