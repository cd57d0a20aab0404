/*
 * Implements WrapGrid. A delegate paints each cell's text word-wrapped inside CellMargin. The grid
 * sets each row's height by wrapping the same text with the item's font metrics, so what is
 * painted fits the row. Header resize signals and closeEditor drive the refitting. m_fitting marks
 * a fit in progress, so the row resizes that setRowHeight itself causes do not start another fit.
 * Moving a row swaps the items of two rows and refits both.
 */
#include "widgets/wrap_grid.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

namespace zerol {
namespace {

// Draws a cell's text wrapped at word boundaries inside the cell margin,
// top-aligned like the rest of the editor's grids.
class WrapDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The base style draws the background, selection and focus with the text removed, so the
        // text can then be drawn wrapped by hand; without clearing it the text would appear twice.
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString text = opt.text;
        opt.text.clear();
        const QWidget* w = opt.widget;
        QStyle* style = w ? w->style() : nullptr;
        if (style) style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, w);
        // This is the same margin inset that neededRowHeight subtracts from the column width, so
        // painting and measuring wrap at the same width.
        const QRect r = option.rect.adjusted(WrapGrid::CellMargin, WrapGrid::CellMargin,
                                             -WrapGrid::CellMargin, -WrapGrid::CellMargin);
        painter->save();
        painter->setPen(opt.palette.color(
            opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        painter->setFont(opt.font);
        painter->drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
        painter->restore();
    }
};

} // namespace

WrapGrid::WrapGrid(QWidget* parent) : QTableWidget(parent) {
    setUp();
}

WrapGrid::WrapGrid(int rows, int columns, QWidget* parent) : QTableWidget(rows, columns, parent) {
    setUp();
}

void WrapGrid::setUp() {
    setItemDelegate(new WrapDelegate(this));
    setWordWrap(true);
    verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // A stretched last column reports its new size before the header has
    // taken it; the queued second fit sees the final widths.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int, int, int) {
        fitAllRows();
        QMetaObject::invokeMethod(this, &WrapGrid::fitAllRows, Qt::QueuedConnection);
    });
    connect(verticalHeader(), &QHeaderView::sectionResized, this, [this](int, int, int) {
        // setRowHeight inside fitRow emits this signal too, and the flag keeps that from
        // refitting. A row dragged by hand is set back to its needed height.
        if (!m_fitting) fitAllRows();
    });
}

int WrapGrid::neededRowHeight(int row) const {
    // A row with no items, or only empty texts, gets this default height.
    const int minimum = verticalHeader()->defaultSectionSize();
    int needed = 0;
    for (int c = 0; c < columnCount(); ++c) {
        const QTableWidgetItem* it = item(row, c);
        if (!it || it->text().isEmpty()) continue;
        const QFontMetrics fm(it->font());
        // Example: a 100-pixel column wraps at 94 pixels, and the max keeps a column narrower than
        // both margins at one pixel. The bounding rect gets a huge height so that only the width
        // limits the wrapping.
        const int width = std::max(1, columnWidth(c) - 2 * CellMargin);
        const QRect r =
            fm.boundingRect(QRect(0, 0, width, 1 << 20),
                            Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, it->text());
        needed = std::max(needed, r.height() + 2 * CellMargin);
    }
    return std::max(needed, minimum);
}

void WrapGrid::fitRow(int row) {
    if (row < 0 || row >= rowCount()) return;
    // The flag is saved and restored rather than cleared, so a fit nested inside another keeps the
    // outer one's flag set.
    const bool was = m_fitting;
    m_fitting = true;
    setRowHeight(row, neededRowHeight(row));
    m_fitting = was;
}

void WrapGrid::fitAllRows() {
    if (m_fitting) return;
    for (int r = 0; r < rowCount(); ++r)
        fitRow(r);
}

QString WrapGrid::cellText(int row, int column) const {
    const QTableWidgetItem* it = item(row, column);
    return it ? it->text() : QString();
}

void WrapGrid::setCellText(int row, int column, const QString& text) {
    if (QTableWidgetItem* it = item(row, column)) {
        it->setText(text);
    } else {
        setItem(row, column, new QTableWidgetItem(text));
    }
}

void WrapGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // The index is read before the base call, which may move the current index as the editor
    // closes, for example on a hint to go to the next item.
    const QModelIndex edited = currentIndex();
    QTableWidget::closeEditor(editor, hint);
    if (!edited.isValid()) return;
    fitRow(edited.row());
    Q_EMIT editingDone(edited.row(), edited.column());
}

void WrapGrid::swapRows(int a, int b) {
    for (int c = 0; c < columnCount(); ++c) {
        // Both items are taken out, leaving both cells empty, before each is put back in the other
        // row.
        QTableWidgetItem* ia = takeItem(a, c);
        QTableWidgetItem* ib = takeItem(b, c);
        setItem(a, c, ib);
        setItem(b, c, ia);
    }
    fitRow(a);
    fitRow(b);
}

bool WrapGrid::moveRowUp(int row) {
    if (row <= 0 || row >= rowCount()) return false;
    swapRows(row, row - 1);
    // The current cell moves along only when it was on the moved row, so the cursor follows the
    // row.
    if (currentRow() == row) setCurrentCell(row - 1, currentColumn());
    return true;
}

bool WrapGrid::moveRowDown(int row) {
    // The last row, rowCount() - 1, cannot move down, and a negative row is refused.
    if (row < 0 || row >= rowCount() - 1) return false;
    swapRows(row, row + 1);
    if (currentRow() == row) setCurrentCell(row + 1, currentColumn());
    return true;
}

} // namespace zerol
