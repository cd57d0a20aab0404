/*
 * Wraps a MemTable so that all data-aware controls share one cursor, one edit state and one set of
 * refresh signals. Every table operation goes through run, which counts nesting in m_depth, turns
 * an Error into a message, and emits tableReset, stateChanged and currentChanged only once the
 * outermost call returns. Cursor moves and insert or append first post any pending edit through
 * postPending. m_insertRow keeps where a row being inserted shows, and m_modified tracks field
 * changes, fed also by the table's field change callback.
 */
#include "widgets/data_source.h"

#include "base/error.h"
#include "base/mem_table.h"
#include "widgets/prompter.h"

namespace zerol {

DataSource::DataSource(QObject* parent) : QObject(parent) {}

DataSource::~DataSource() {
    // The callback captures this, so it is cleared before the DataSource goes away.
    if (m_table) m_table->onFieldChange = nullptr;
}

void DataSource::setTable(MemTable* table) {
    // Detaches from the previous table so its field changes stop setting m_modified here.
    if (m_table) m_table->onFieldChange = nullptr;
    m_table = table;
    if (m_table) {
        m_table->onFieldChange = [this](MemTable&, int) {
            m_modified = true;
            // Inside run the signals come from run at the end; a field set outside any DataSource
            // call signals at once.
            if (m_depth == 0) Q_EMIT currentChanged();
        };
    }
    refresh();
}

void DataSource::setReadOnly(bool on) {
    m_readOnly = on;
    Q_EMIT stateChanged();
}

bool DataSource::active() const {
    return m_table && m_table->active();
}

bool DataSource::editing() const {
    return active() && (m_table->state() == MemTable::State::Edit ||
                        m_table->state() == MemTable::State::Insert);
}

bool DataSource::inserting() const {
    return active() && m_table->state() == MemTable::State::Insert;
}

int DataSource::rowCount() const {
    return active() ? m_table->recordCount() : 0;
}

int DataSource::currentRow() const {
    if (!active()) return -1;
    // While inserting, the position comes from m_insertRow, not from the table's record number.
    if (inserting()) return m_insertRow;
    // recNo is 1-based: recNo 3 gives row 2.
    return m_table->recNo() - 1;
}

// Runs one table operation with the table's handlers; a failure becomes a
// message here, and the controls refresh once the outermost call is done.
bool DataSource::run(const std::function<bool()>& op, bool rowsChange) {
    if (!active()) return false;
    bool ok = false;
    // Nested DataSource calls made from op or from the table's handlers see m_depth above 0 and
    // leave the signalling to this outer call.
    ++m_depth;
    try {
        ok = op();
    } catch (const Error& e) {
        // The message has no parent widget.
        showMessage(nullptr, QString::fromStdString(e.what()));
        ok = false;
    }
    --m_depth;
    // Once the table has left insert state (posted, cancelled or failed to insert), the insert
    // position is forgotten.
    if (!inserting()) m_insertRow = -1;
    if (m_depth == 0) {
        // tableReset comes first so the model rebuilds its rows before the controls read the
        // current row.
        if (rowsChange) Q_EMIT tableReset();
        Q_EMIT stateChanged();
        Q_EMIT currentChanged();
    }
    return ok;
}

bool DataSource::postPending() {
    // Browse state counts as success; otherwise the result is that of post.
    return !editing() || post();
}

bool DataSource::first() {
    return postPending() && run(
                                [this] {
                                    m_table->first();
                                    return true;
                                },
                                false);
}
bool DataSource::prior() {
    return postPending() && run(
                                [this] {
                                    m_table->prior();
                                    return true;
                                },
                                false);
}
bool DataSource::next() {
    return postPending() && run(
                                [this] {
                                    m_table->next();
                                    return true;
                                },
                                false);
}
bool DataSource::last() {
    return postPending() && run(
                                [this] {
                                    m_table->last();
                                    return true;
                                },
                                false);
}

bool DataSource::moveTo(int row) {
    if (!active() || row < 0) return false;
    // Already on this row in browse state there is nothing to do; while inserting, the same number
    // still means leaving the new row, so the post below runs.
    if (row == currentRow() && !inserting()) return true;
    if (!postPending()) return false;
    // Checked after the post, because posting an insert changes rowCount: 5 records plus a posted
    // insert give 6.
    if (row >= rowCount()) return false;
    return run(
        [this, row] {
            // 0-based row to 1-based record number.
            m_table->setRecNo(row + 1);
            return true;
        },
        false);
}

bool DataSource::insert() {
    if (m_readOnly || !postPending()) return false;
    // With no current row (-1 on an empty table), the new row shows at 0.
    const int at = std::max(0, currentRow());
    return run(
        [this, at] {
            // If the table's insert fails, run finds no insert state and resets m_insertRow to -1.
            m_insertRow = at;
            m_modified = false;
            return m_table->insert();
        },
        true);
}

bool DataSource::append() {
    if (m_readOnly || !postPending()) return false;
    return run(
        [this] {
            // rowCount excludes the new row, so with 4 records the appended row shows at index 4.
            m_insertRow = rowCount();
            m_modified = false;
            return m_table->append();
        },
        true);
}

bool DataSource::edit() {
    if (m_readOnly) return false;
    if (editing()) return true;
    return run(
        [this] {
            m_modified = false;
            return m_table->edit();
        },
        false);
}

bool DataSource::post() {
    // Post or cancel in browse state succeeds without touching the table.
    if (!editing()) return true;
    return run(
        [this] {
            const bool ok = m_table->post();
            // A refused post leaves the record in edit state with m_modified still set.
            if (ok) m_modified = false;
            return ok;
        },
        true);
}

bool DataSource::cancel() {
    if (!editing()) return true;
    return run(
        [this] {
            const bool ok = m_table->cancel();
            if (ok) m_modified = false;
            return ok;
        },
        true);
}

bool DataSource::remove() {
    if (m_readOnly || !active() || m_table->isEmpty()) return false;
    // Deleting a row still being inserted means discarding it.
    if (inserting()) return cancel();
    return run([this] { return m_table->deleteRecord(); }, true);
}

QString DataSource::fieldText(const QString& field) const {
    // An empty table outside insert state has no record to read, so the text is empty.
    if (!active() || (m_table->isEmpty() && !inserting())) return QString();
    return QString::fromStdString(m_table->field(field.toStdString()).asString());
}

bool DataSource::setField(const std::function<void(MemTable&)>& f) {
    if (m_readOnly || !active()) return false;
    // Enters edit state in its own run first, then sets the field in a second run.
    if (!editing() && !edit()) return false;
    return run(
        [&] {
            f(*m_table);
            // Set here as well, whether or not the table's field change callback fires.
            m_modified = true;
            return true;
        },
        false);
}

bool DataSource::setFieldText(const QString& field, const QString& text) {
    const std::string name = field.toStdString();
    const std::string value = text.toStdString();
    return setField([&](MemTable& t) { t.field(name).setAsString(value); });
}

void DataSource::refresh() {
    // For changes made to the table directly: emits all three signals without running an
    // operation.
    if (!inserting()) m_insertRow = -1;
    Q_EMIT tableReset();
    Q_EMIT stateChanged();
    Q_EMIT currentChanged();
}

} // namespace zerol
