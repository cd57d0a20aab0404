#pragma once
// The editor's string grids: cells wrap their text over several lines and
// every row is as tall as its tallest wrapped cell (never lower than the
// default row height). Rows are refitted when an edit ends and whenever a
// column or a row is resized; rows can be moved one place up or down.

#include <QTableWidget>

namespace zerol {

class WrapGrid : public QTableWidget {
    Q_OBJECT
public:
    // Space left free inside a cell on each side.
    static constexpr int CellMargin = 3;

    explicit WrapGrid(QWidget* parent = nullptr);
    WrapGrid(int rows, int columns, QWidget* parent = nullptr);

    // Fits one row, or every row, to the height its wrapped texts need.
    void fitRow(int row);
    void fitAllRows();
    // The height row needs: the tallest wrapped cell plus twice the margin,
    // at least the default row height.
    int neededRowHeight(int row) const;

    QString cellText(int row, int column) const;
    void setCellText(int row, int column, const QString& text);

    // Moves a row one place up or down; false when it is already at that end.
    bool moveRowUp(int row);
    bool moveRowDown(int row);

Q_SIGNALS:
    // A cell edit has ended; its row is already fitted.
    void editingDone(int row, int column);

protected:
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    void setUp();
    void swapRows(int a, int b);
    bool m_fitting = false;
};

} // namespace zerol
