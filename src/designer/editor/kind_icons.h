#pragma once
// The pictures of the item kinds: one drawn icon per picture index of the
// question tree and the type tool bar (the kind number, with 3 for a
// multiple choice, 6 for a constant sum and the scale sub-types).

#include <QIcon>

namespace zerol {

QIcon kindIcon(int picture);
// A picture for the "Copy question" button, drawn in the same style.
QIcon copyItemIcon();

} // namespace zerol
