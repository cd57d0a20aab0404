#pragma once
// The question tree as one line, to compare with what a test expects.

#include <QString>

class QTreeWidget;

namespace zerol::test {

// "1:26(2:2 3:30) 4:2": the tree in pre-order as number:kind, children in brackets.
QString treeShape(const QTreeWidget& tree);

} // namespace zerol::test
