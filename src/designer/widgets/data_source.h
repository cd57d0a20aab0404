#pragma once
// The link between one MemTable and the data-aware controls that show it
// (grid, navigator, edits). Controls change the table only through the
// DataSource, which runs the table operation (and so the table's own
// before/after handlers), turns a failure into a message, and then tells
// every control to refresh. Code that changes the table directly calls
// refresh() afterwards.

#include <QObject>
#include <QString>
#include <functional>

namespace zerol {

class MemTable;

class DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(QObject* parent = nullptr);
    ~DataSource() override;

    // The table shown (not owned); the DataSource takes the table's field
    // change notification.
    void setTable(MemTable* table);
    MemTable* table() const { return m_table; }

    // A read-only source refuses every change.
    void setReadOnly(bool on);
    bool readOnly() const { return m_readOnly; }

    bool active() const;
    bool editing() const;   // edit or insert state
    bool inserting() const; // insert state
    // A field changed since the last edit, insert, post or cancel.
    bool modified() const { return m_modified; }
    int rowCount() const;   // visible records, without a row being inserted
    int currentRow() const; // 0-based; -1 when there is none
    // Where the row being inserted shows among the others (0-based).
    int insertRow() const { return m_insertRow; }

    // Cursor moves post a pending edit first; false when the post was
    // refused (the cursor then stays).
    bool first();
    bool prior();
    bool next();
    bool last();
    bool moveTo(int row);

    bool insert();
    bool append();
    bool edit();
    bool post();
    bool cancel();
    // Deletes the current record.
    bool remove();

    QString fieldText(const QString& field) const;
    // Puts the table into edit state when needed and sets the field.
    bool setFieldText(const QString& field, const QString& text);
    // Runs f with the current record in edit state (for typed setters).
    bool setField(const std::function<void(MemTable&)>& f);

    void refresh();

Q_SIGNALS:
    // Rows were added, removed or reordered, or the table was refilled.
    void tableReset();
    // Another record became current, or the current record's values changed.
    void currentChanged();
    // Browse, edit or insert state changed.
    void stateChanged();

private:
    bool run(const std::function<bool()>& op, bool rowsChange);
    bool postPending();

    MemTable* m_table = nullptr;
    bool m_readOnly = false;
    bool m_modified = false;
    int m_insertRow = -1;
    int m_depth = 0;
};

} // namespace zerol
