/*
 * Shows a Published object's properties as a two-column table of names and text values and writes
 * each edit back through setPropertyText. reload fills the rows in publishedProperties order, so a
 * row index is also the property index that choicesOf and cellEdited use. The m_loading flag keeps
 * cellEdited from taking the grid's own writes for user edits. ValueDelegate gives Bool and Enum
 * value cells a combo box of identifiers.
 */
#include "editor/options_grid.h"

#include "base/error.h"
#include "editor/qedit_looks.h"
#include "model/published.h"
#include "widgets/prompter.h"

#include <QComboBox>
#include <QHeaderView>
#include <QStyledItemDelegate>

namespace zerol {

using namespace Qt::StringLiterals;

namespace {

// Value cells of enumerations and Booleans edit with a list of their
// identifiers, the others with a line edit.
class ValueDelegate final : public QStyledItemDelegate {
public:
    explicit ValueDelegate(CodeOptionsGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        // An empty list, for any type but Bool or Enum or when no object is shown, falls back to
        // the default line edit.
        const QStringList choices = m_grid->choicesOf(index.row());
        if (choices.isEmpty()) return QStyledItemDelegate::createEditor(parent, option, index);
        auto* box = new QComboBox(parent);
        box->addItems(choices);
        return box;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (auto* box = qobject_cast<QComboBox*>(editor)) {
            // If the cell's text matches no identifier, the combo keeps the first entry it got
            // from addItems.
            box->setCurrentText(index.data().toString());
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        if (auto* box = qobject_cast<QComboBox*>(editor)) {
            model->setData(index, box->currentText());
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    CodeOptionsGrid* m_grid;
};

} // namespace

CodeOptionsGrid::CodeOptionsGrid(QWidget* parent) : QTableWidget(0, 2, parent) {
    setHorizontalHeaderLabels({u"Property"_s, u"Value"_s});
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    verticalHeader()->hide();
    compactRows(*this);
    setItemDelegateForColumn(1, new ValueDelegate(this));
    // All triggers, so a click or a key press on a value cell opens its editor at once.
    setEditTriggers(QAbstractItemView::AllEditTriggers);
    setMinimumHeight(120);
    connect(this, &QTableWidget::itemChanged, this, &CodeOptionsGrid::cellEdited);
}

void CodeOptionsGrid::setObject(Published* object) {
    m_object = object;
    reload();
}

void CodeOptionsGrid::reload() {
    m_loading = true;
    // Clearing to zero rows drops every item of the previous object; m_loading stays set so the
    // itemChanged signals from setItem are ignored.
    setRowCount(0);
    if (m_object) {
        const PropertyTable& table = m_object->publishedProperties();
        setRowCount(table.count());
        for (int i = 0; i < table.count(); ++i) {
            const PropertyInfo& p = table.at(i);
            auto* name = new QTableWidgetItem(QString::fromStdString(p.name));
            // Name cells, and the value cells of read-only properties, are enabled only, so they
            // can be neither selected nor edited.
            name->setFlags(Qt::ItemIsEnabled);
            setItem(i, 0, name);
            auto* value =
                new QTableWidgetItem(QString::fromStdString(m_object->propertyText(p.name)));
            if (p.readOnly()) value->setFlags(Qt::ItemIsEnabled);
            setItem(i, 1, value);
        }
    }
    m_loading = false;
}

int CodeOptionsGrid::rowOf(const QString& property) const {
    for (int r = 0; r < rowCount(); ++r)
        if (item(r, 0) && item(r, 0)->text().compare(property, Qt::CaseInsensitive) == 0) return r;
    return -1;
}

QString CodeOptionsGrid::valueText(const QString& property) const {
    const int r = rowOf(property);
    return r >= 0 && item(r, 1) ? item(r, 1)->text() : QString();
}

void CodeOptionsGrid::editValue(const QString& property, const QString& text) {
    const int r = rowOf(property);
    // setText emits itemChanged, so cellEdited stores and normalises the value exactly as for a
    // user edit; an unknown property is ignored.
    if (r >= 0 && item(r, 1)) item(r, 1)->setText(text);
}

QStringList CodeOptionsGrid::choicesOf(int row) const {
    if (!m_object || row < 0 || row >= m_object->publishedProperties().count()) return {};
    const PropertyInfo& p = m_object->publishedProperties().at(row);
    QStringList out;
    // Booleans always offer False then True; enumerations offer their names in declared order,
    // other types none.
    if (p.type == PropertyType::Bool) return {u"False"_s, u"True"_s};
    if (p.type == PropertyType::Enum)
        for (const std::string& id : p.enumNames)
            out << QString::fromStdString(id);
    return out;
}

void CodeOptionsGrid::cellEdited(QTableWidgetItem* cell) {
    // Writes made by reload or by the line below, edits in the name column and an empty grid are
    // skipped.
    if (m_loading || !m_object || cell->column() != 1) return;
    const PropertyInfo& p = m_object->publishedProperties().at(cell->row());
    try {
        m_object->setPropertyText(p.name, cell->text().toStdString());
    } catch (const Error& e) {
        showMessage(this, QString::fromStdString(e.what()));
    }
    // Shows what was stored: a refused text goes, an accepted one takes
    // its stored form.
    m_loading = true;
    cell->setText(QString::fromStdString(m_object->propertyText(p.name)));
    m_loading = false;
}

} // namespace zerol
