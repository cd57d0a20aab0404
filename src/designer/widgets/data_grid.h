#pragma once
// A data grid: a table view over a MemTableModel whose current row follows
// the table's cursor both ways. Keys as on the platform: Insert inserts a
// row, Down on the last row appends one, Escape cancels an edit, Ctrl+Delete
// deletes the current row after "Delete record?". A new row that was never
// changed is cancelled when the focus leaves the grid.

#include "widgets/table_model.h"

#include <QTableView>
#include <vector>

namespace zerol {

class DataSource;

class DataGrid : public QTableView {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);

    void setDataSource(DataSource* source, std::vector<MemTableModel::Column> columns);
    DataSource* dataSource() const { return m_source; }
    MemTableModel* tableModel() const { return m_model; }

    void setConfirmDelete(bool on) { m_confirmDelete = on; }
    void setCancelOnExit(bool on) { m_cancelOnExit = on; }
    // Deletes the current row, asking first when confirmation is on.
    bool deleteCurrent();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void followSource();
    void rowChosen(const QModelIndex& current, const QModelIndex& previous);
    void focusMoved(QWidget* old, QWidget* now);

    DataSource* m_source = nullptr;
    MemTableModel* m_model = nullptr;
    bool m_following = false;
    bool m_confirmDelete = true;
    bool m_cancelOnExit = true;
};

} // namespace zerol
