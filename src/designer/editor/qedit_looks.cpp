/*
 * Builds two pieces of editor chrome. compactRows sizes a table's rows from the font's line height
 * and the wrap grid's cell margins. actionColumn stacks one flat, full-width tool button per
 * action in a column that ends in a stretch, so the buttons stay packed at its top.
 */
#include "editor/qedit_looks.h"

#include "widgets/wrap_grid.h"

#include <QAction>
#include <QHeaderView>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace zerol {

void compactRows(QTableWidget& grid) {
    const int line = grid.fontMetrics().height();
    // The default height adds the cell margins above and below the text line, while the lower
    // minimum of one line plus 2 pixels still lets a row be made tighter.
    grid.verticalHeader()->setDefaultSectionSize(line + 2 * WrapGrid::CellMargin + 2);
    grid.verticalHeader()->setMinimumSectionSize(line + 2);
}

QWidget* actionColumn(QWidget* parent, const QString& name, const QList<QAction*>& actions) {
    auto* column = new QWidget(parent);
    column->setObjectName(name);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    for (QAction* a : actions) {
        auto* b = new QToolButton(column);
        b->setDefaultAction(a);
        // Drops the first three letters of the action's name, so an action named actCopyQuestion
        // gives a button named tbCopyQuestion.
        b->setObjectName(QStringLiteral("tb") + a->objectName().mid(3));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setIconSize(QSize(16, 16));
        b->setAutoRaise(true);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        layout->addWidget(b);
    }
    layout->addStretch(1);
    return column;
}

} // namespace zerol
