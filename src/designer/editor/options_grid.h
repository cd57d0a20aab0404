#pragma once
// The code-option grid of the options panel: one row per published
// property of a code's options (input type, pattern, limits, ...), the
// value shown and edited as text. Enumerations and Booleans are picked
// from their identifiers; a text that does not fit the type is refused
// with a message and the row shows the stored value again.

#include <QTableWidget>

namespace zerol {

class Published;

class CodeOptionsGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit CodeOptionsGrid(QWidget* parent = nullptr);

    // The object shown (not owned); null empties the grid.
    void setObject(Published* object);
    Published* object() const { return m_object; }

    // The row of a property, -1 when none.
    int rowOf(const QString& property) const;
    QString valueText(const QString& property) const;
    // Sets a property's value as a user does in its cell.
    void editValue(const QString& property, const QString& text);
    // The identifiers offered for a row (enumerations and Booleans).
    QStringList choicesOf(int row) const;

private:
    void reload();
    void cellEdited(QTableWidgetItem* item);

    Published* m_object = nullptr;
    bool m_loading = false;
};

} // namespace zerol
