/*
 * Presents a DataSource's table as a Qt table model. reload copies every record's column values
 * into m_rows as text while the table is browsing; the row being edited or inserted is read
 * straight from the table by liveText. rowCount adds one row while inserting, and data shifts the
 * rows after it down by one. stateChanged and currentChanged repaint only the old and new current
 * rows, while tableReset rebuilds everything. Edits arrive through setData, which moves the source
 * cursor and sets the field through the DataSource.
 */
#include "widgets/table_model.h"

#include "base/mem_table.h"
#include "widgets/data_source.h"

namespace zerol {

using namespace Qt::StringLiterals;

MemTableModel::MemTableModel(DataSource* source, QObject* parent)
    : QAbstractTableModel(parent), m_source(source) {
    connect(source, &DataSource::tableReset, this, &MemTableModel::reload);
    connect(source, &DataSource::stateChanged, this, &MemTableModel::currentValuesChanged);
    connect(source, &DataSource::currentChanged, this, &MemTableModel::currentValuesChanged);
    reload();
}

void MemTableModel::setColumns(std::vector<Column> columns) {
    m_columns = std::move(columns);
    reload();
}

// Reads every visible record once. Only possible while no record is being
// edited; during an edit the stored rows stay and the edited one is read
// live.
void MemTableModel::reload() {
    // Every path is a full reset, including the one that keeps the stored rows.
    beginResetModel();
    MemTable* t = m_source->table();
    if (!t || !t->active()) {
        m_rows.clear();
    } else if (t->state() == MemTable::State::Browse) {
        m_rows.clear();
        m_rows.reserve(static_cast<std::size_t>(t->recordCount()));
        // The cursor is remembered so the walk can put it back.
        const int keep = t->recNo();
        // Paired with enableControls on both exits, including when reading a record throws.
        t->disableControls();
        try {
            for (t->first(); !t->eof(); t->next()) {
                QStringList row;
                for (const Column& c : m_columns) {
                    // A column naming a field the table does not have gives an empty cell.
                    const int f = t->findField(c.field.toStdString());
                    row << (f < 0 ? QString() : QString::fromStdString(t->field(f).asString()));
                }
                m_rows.push_back(row);
            }
            // recNo 0 means there was no current record, so the cursor stays where the walk ended.
            if (keep > 0) t->setRecNo(keep);
        } catch (...) {
            t->enableControls();
            throw;
        }
        t->enableControls();
    }
    // Remembered so currentValuesChanged can also repaint the row that stops being current.
    m_current = m_source->currentRow();
    endResetModel();
}

QString MemTableModel::liveText(int column) const {
    MemTable* t = m_source->table();
    const int f = t->findField(m_columns[static_cast<std::size_t>(column)].field.toStdString());
    if (f < 0) return QString();
    return QString::fromStdString(t->field(f).asString());
}

void MemTableModel::currentValuesChanged() {
    const int old = m_current;
    m_current = m_source->currentRow();
    const int rows = rowCount();
    // Repaints the row that was current and the new one: moving from 2 to 5 refreshes rows 2 and 5
    // and their header marks.
    for (int r : {old, m_current}) {
        if (r < 0 || r >= rows) continue;
        Q_EMIT dataChanged(index(r, 0), index(r, columnCount() - 1));
        Q_EMIT headerDataChanged(Qt::Vertical, r, r);
    }
}

int MemTableModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    // A row being inserted is not in m_rows until a reload after the post, so it is counted
    // separately.
    return static_cast<int>(m_rows.size()) + (m_source->inserting() ? 1 : 0);
}

int MemTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant MemTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    const int row = index.row();
    // While editing, the current row is read live so typing shows at once; EditRole is always live
    // so an editor opens with the table's value.
    if (row == m_source->currentRow() && (m_source->editing() || role == Qt::EditRole))
        return liveText(index.column());
    // Rows after the one being inserted sit one place lower.
    int stored = row;
    // Inserting at 2 over 5 stored rows: model rows 0 and 1 map to stored 0 and 1, row 2 is live,
    // row 3 maps to stored 2 and row 5 to stored 4.
    if (m_source->inserting() && row > m_source->insertRow()) --stored;
    if (stored < 0 || stored >= static_cast<int>(m_rows.size())) return {};
    return m_rows[static_cast<std::size_t>(stored)].value(index.column());
}

bool MemTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) return false;
    // A refused move still lets the edit through when the index is already the current row.
    if (!m_source->moveTo(index.row()) && index.row() != m_source->currentRow()) return false;
    return m_source->setFieldText(m_columns[static_cast<std::size_t>(index.column())].field,
                                  value.toString());
}

Qt::ItemFlags MemTableModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // A read-only source makes no cell editable.
    if (index.isValid() && !m_source->readOnly()) f |= Qt::ItemIsEditable;
    return f;
}

QVariant MemTableModel::headerData(int section, Qt::Orientation o, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (o == Qt::Horizontal) {
        if (section < 0 || section >= columnCount()) return {};
        return m_columns[static_cast<std::size_t>(section)].title;
    }
    // Only the current row's header shows a mark: "*" while inserting, one glyph while editing and
    // another while browsing.
    if (section != m_source->currentRow()) return QString();
    if (m_source->inserting()) return u"*"_s;
    if (m_source->editing()) return QString(QChar(0x270e));
    return QString(QChar(0x25b6));
}

} // namespace zerol
