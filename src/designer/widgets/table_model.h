#pragma once
// A table model over a DataSource: one row per visible record of its
// MemTable (plus the record being inserted, where it will go), one column
// per chosen field. The rows are read once per change of the table, and
// the current record is always read live, so that a grid shows an edit as
// it is typed.

#include <QAbstractTableModel>
#include <QStringList>
#include <vector>

namespace zerol {

class DataSource;

class MemTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString field;
        QString title;
    };

    explicit MemTableModel(DataSource* source, QObject* parent = nullptr);

    void setColumns(std::vector<Column> columns);
    const std::vector<Column>& columns() const { return m_columns; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Horizontal: the column titles. Vertical: the row indicator (a
    // triangle on the current row, a pencil while it is edited, a star on
    // a new row).
    QVariant headerData(int section, Qt::Orientation o, int role) const override;

    DataSource* source() const { return m_source; }

private:
    void reload();
    void currentValuesChanged();
    QString liveText(int column) const;

    DataSource* m_source;
    std::vector<Column> m_columns;
    std::vector<QStringList> m_rows; // the stored rows, by visible position
    int m_current = -1;
};

} // namespace zerol
