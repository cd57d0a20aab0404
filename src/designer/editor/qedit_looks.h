#pragma once
// Small layout helpers shared by the editor's class frames.

#include <QList>

class QAction;
class QTableWidget;
class QWidget;

namespace zerol {

// Rows one text line high (plus the cell margins) unless a wrapped text
// needs more.
void compactRows(QTableWidget& grid);
// A column of flat buttons, one per action, each as wide as the column with
// its icon and caption left-aligned; the column's name is name.
QWidget* actionColumn(QWidget* parent, const QString& name, const QList<QAction*>& actions);

} // namespace zerol
