/*
 * Builds a row-selecting table view over a MemTableModel and keeps the view's current row in step
 * with the DataSource cursor in both directions. setDataSource creates the model, then wires
 * selection changes to rowChosen and both model resets and source cursor changes to followSource.
 * The m_following flag keeps each side from echoing the other's move back. keyPressEvent takes the
 * record keys before the view sees them, and an application-wide focus watch cancels an untouched
 * new row when focus leaves the grid.
 */
#include "widgets/data_grid.h"

#include "widgets/data_source.h"
#include "widgets/prompter.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>

namespace zerol {

using namespace Qt::StringLiterals;

DataGrid::DataGrid(QWidget* parent) : QTableView(parent) {
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // AnyKeyPressed lets typing open a cell editor; keyPressEvent only takes over keys while no
    // editor is open.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setAlternatingRowColors(false);
    setShowGrid(true);
    horizontalHeader()->setSectionsMovable(true);
    horizontalHeader()->setHighlightSections(false);
    // Row height is the font height plus 8 pixels (a 16-pixel font gives 24-pixel rows), fixed so
    // the user cannot resize rows.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumWidth(22);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // Watches focus across the whole application, so focusMoved also sees focus going to widgets
    // outside the grid.
    connect(qApp, &QApplication::focusChanged, this, &DataGrid::focusMoved);
}

void DataGrid::setDataSource(DataSource* source, std::vector<MemTableModel::Column> columns) {
    m_source = source;
    // The model is parented to the grid, so Qt deletes it with the grid.
    m_model = new MemTableModel(source, this);
    m_model->setColumns(std::move(columns));
    setModel(m_model);
    // selectionModel() only exists once a model is set, so this connection has to follow setModel.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, &DataGrid::rowChosen);
    connect(m_model, &QAbstractItemModel::modelReset, this, &DataGrid::followSource);
    connect(source, &DataSource::currentChanged, this, &DataGrid::followSource);
    followSource();
}

// Puts the grid's current row where the table's cursor is.
void DataGrid::followSource() {
    if (!m_source || m_following) return;
    m_following = true;
    const int row = m_source->currentRow();
    // Keeps the column the user was in; with no current index column() is -1, so column 0 is used.
    const int column = std::max(0, currentIndex().column());
    // A row outside the model (for example -1 when the source is inactive) clears the current
    // index instead.
    if (row >= 0 && row < m_model->rowCount()) {
        // Moving only when the row differs avoids a needless selection change.
        if (currentIndex().row() != row) {
            selectionModel()->setCurrentIndex(m_model->index(row, column),
                                              QItemSelectionModel::ClearAndSelect |
                                                  QItemSelectionModel::Rows);
        }
    } else {
        selectionModel()->clearCurrentIndex();
    }
    m_following = false;
}

// The user chose another row: the table's cursor follows, posting a
// pending edit first; a refused post keeps the grid on the edited row.
void DataGrid::rowChosen(const QModelIndex& current, const QModelIndex&) {
    // m_following drops the currentRowChanged raised by followSource's own setCurrentIndex.
    if (!m_source || m_following || !current.isValid()) return;
    if (current.row() == m_source->currentRow()) return;
    // moveTo can be refused (for example when the post fails); its result is ignored because
    // followSource puts the grid back wherever the source cursor actually is.
    m_source->moveTo(current.row());
    followSource();
}

bool DataGrid::deleteCurrent() {
    if (!m_source || m_source->readOnly() || m_source->currentRow() < 0) return false;
    if (m_confirmDelete &&
        prompter().confirm(this, QString(), u"Delete record?"_s, Buttons::YesCancel) != Answer::Yes)
        return false;
    return m_source->remove();
}

void DataGrid::keyPressEvent(QKeyEvent* event) {
    if (m_source && state() != QAbstractItemView::EditingState) {
        // The model's rowCount includes a row being inserted, so that row counts as the last.
        const bool last = m_source->currentRow() == m_model->rowCount() - 1;
        if (event->key() == Qt::Key_Insert && event->modifiers() == Qt::NoModifier) {
            m_source->insert();
            return;
        }
        if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::ControlModifier) {
            deleteCurrent();
            return;
        }
        if (event->key() == Qt::Key_Escape && m_source->editing()) {
            m_source->cancel();
            return;
        }
        // Down on the last row appends, unless that row is already a new row nobody changed, so
        // repeated Down presses do not stack empty rows; otherwise Down moves normally.
        if (event->key() == Qt::Key_Down && last && !m_source->readOnly() &&
            !(m_source->inserting() && !m_source->modified())) {
            m_source->append();
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

void DataGrid::focusMoved(QWidget* old, QWidget* now) {
    if (!m_source || !m_cancelOnExit) return;
    // isAncestorOf also counts the grid's cell editors, so focus moving into an editor is not
    // leaving.
    const bool wasIn = old && (old == this || isAncestorOf(old));
    const bool isIn = now && (now == this || isAncestorOf(now));
    if (wasIn && !isIn && m_source->inserting() && !m_source->modified()) m_source->cancel();
}

} // namespace zerol
