/*
 * Edits a table of rules, one row each with code, condition, value and label columns, beside a
 * vertical column of tool actions that insert, delete, move, renumber, sort and append rows. The
 * public accessors read and write cells by rule index and column, while the action slots change
 * rows and then emit edited. When the grid reports that editing of a cell is done, checkCode
 * normalises that row's code before edited is emitted. An event filter on the grid turns Down on
 * the last row into appending an empty rule.
 */
#include "editor/control_grid.h"

#include "base/error.h"
#include "base/format.h"
#include "editor/cf_editor_rules.h"
#include "editor/qedit_looks.h"
#include "widgets/prompter.h"
#include "widgets/wrap_grid.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyle>
#include <algorithm>

namespace zerol {

using namespace Qt::StringLiterals;

// The grid starts with 0 rows and 4 columns, one for each Column value.
TfrGrid::TfrGrid(QWidget* parent) : QFrame(parent), m_grid(new WrapGrid(0, 4, this)) {
    setObjectName(u"frGrid"_s);
    m_grid->setObjectName(u"zrGrid"_s);
    m_grid->setHorizontalHeaderLabels({u"Code"_s, u"Condition"_s, u"Value"_s, u"Label"_s});
    QFont bold = m_grid->horizontalHeader()->font();
    bold.setBold(true);
    m_grid->horizontalHeader()->setFont(bold);
    m_grid->horizontalHeaderItem(ConditionColumn)->setTextAlignment(Qt::AlignCenter);
    m_grid->setColumnWidth(CodeColumn, 50);
    m_grid->setColumnWidth(ValueColumn, 90);
    m_grid->setColumnWidth(LabelColumn, 120);
    // The condition takes what the frame's width leaves, so that no column is clipped.
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_grid->horizontalHeader()->setSectionResizeMode(ConditionColumn, QHeaderView::Stretch);
    m_grid->verticalHeader()->hide();
    compactRows(*m_grid);
    m_grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    m_grid->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    // The frame sees the grid's key presses before the grid does; eventFilter below handles them.
    m_grid->installEventFilter(this);
    // checkCode runs before edited is emitted, so listeners already see the code filled in or
    // emptied.
    connect(m_grid, &WrapGrid::editingDone, this, [this](int row, int column) {
        checkCode(row, column);
        Q_EMIT edited();
    });

    // The tool column holds the actions in this order; both sort actions pass an empty hint, so
    // action() uses their caption as the tool tip.
    m_tools = actionColumn(
        this, u"ToolBar1"_s,
        {action(u"actInsert"_s, u"Insert"_s, u"Insert"_s, QStyle::SP_ArrowRight,
                &TfrGrid::insertRule),
         action(u"actDelete"_s, u"Delete"_s, u"Delete"_s, QStyle::SP_TrashIcon,
                &TfrGrid::deleteRule),
         action(u"actMoveUp"_s, u"Move Up"_s, u"Move Up"_s, QStyle::SP_ArrowUp, &TfrGrid::moveUp),
         action(u"actMoveDown"_s, u"Move Down"_s, u"Move Down"_s, QStyle::SP_ArrowDown,
                &TfrGrid::moveDown),
         action(u"actRenumberDown"_s, u"Renumber"_s, u"Renumber down"_s, QStyle::SP_BrowserReload,
                &TfrGrid::renumberDown),
         action(u"actSortUp"_s, u"Sort Up"_s, QString(), QStyle::SP_ToolBarVerticalExtensionButton,
                &TfrGrid::sortUp),
         action(u"actSortDown"_s, u"Sort Down"_s, QString(),
                QStyle::SP_ToolBarVerticalExtensionButton, &TfrGrid::sortDown),
         action(u"actAppend"_s, u"Append"_s, u"Append"_s, QStyle::SP_FileDialogNewFolder,
                &TfrGrid::appendEmptyRule)});

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(3);
    // Stretch factor 1 gives the grid all spare width, and the tool column keeps its own size.
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_tools);
}

QAction* TfrGrid::action(const QString& name, const QString& caption, const QString& hint, int icon,
                         void (TfrGrid::*slot)()) {
    // icon arrives as an int and is cast back to QStyle::StandardPixmap; the picture comes from
    // the frame's current style.
    auto* a = new QAction(style()->standardIcon(static_cast<QStyle::StandardPixmap>(icon)), caption,
                          this);
    a->setObjectName(name);
    a->setToolTip(hint.isEmpty() ? caption : hint);
    connect(a, &QAction::triggered, this, slot);
    return a;
}

int TfrGrid::ruleCount() const {
    return m_grid->rowCount();
}

QString TfrGrid::cell(int rule, Column column) const {
    return m_grid->cellText(rule, column);
}

void TfrGrid::setCell(int rule, Column column, const QString& text) {
    m_grid->setCellText(rule, column, text);
}

void TfrGrid::insertAt(int rule) {
    m_grid->insertRow(rule);
    // Every column of the new row is set to empty text before the row height is fitted.
    for (int c = CodeColumn; c <= LabelColumn; ++c)
        m_grid->setCellText(rule, c, QString());
    m_grid->fitRow(rule);
}

void TfrGrid::appendRule(const QString& code, const QString& condition, const QString& value,
                         const QString& label) {
    // The new row's index is the old count: with 3 rows, r is 3.
    const int r = ruleCount();
    insertAt(r);
    setCell(r, CodeColumn, code);
    setCell(r, ConditionColumn, condition);
    setCell(r, ValueColumn, value);
    setCell(r, LabelColumn, label);
    // Fits again because the texts set after insertAt can need a taller row than the empty one
    // that insertAt fitted.
    m_grid->fitRow(r);
}

void TfrGrid::clearRules() {
    // Drops all rows without emitting edited.
    m_grid->setRowCount(0);
}

int TfrGrid::currentRule() const {
    return m_grid->currentRow();
}

void TfrGrid::setCurrentRule(int rule) {
    // Keeps the current column; when no column is current, currentColumn is -1 and column 0 is
    // used.
    m_grid->setCurrentCell(rule, std::max(0, m_grid->currentColumn()));
}

void TfrGrid::insertRule() {
    // Inserts above the current rule; with no current rule (-1) the new row goes to the top.
    const int r = std::max(0, currentRule());
    insertAt(r);
    setCurrentRule(r);
    Q_EMIT edited();
}

void TfrGrid::appendEmptyRule() {
    insertAt(ruleCount());
    setCurrentRule(ruleCount() - 1);
    Q_EMIT edited();
}

void TfrGrid::deleteRule() {
    const int r = currentRule();
    // With no current rule nothing changes and no signal is sent.
    if (r < 0) return;
    m_grid->removeRow(r);
    Q_EMIT edited();
}

void TfrGrid::moveUp() {
    // edited is emitted only when moveRowUp returns true.
    if (m_grid->moveRowUp(currentRule())) Q_EMIT edited();
}

void TfrGrid::moveDown() {
    if (m_grid->moveRowDown(currentRule())) Q_EMIT edited();
}

void TfrGrid::renumberDown() {
    // Overwrites every code with its 1-based row position, so three rows get 1, 2 and 3 whatever
    // they held.
    for (int r = 0; r < ruleCount(); ++r)
        setCell(r, CodeColumn, QString::number(r + 1));
    Q_EMIT edited();
}

void TfrGrid::sortDown() {
    struct Rule {
        std::int32_t code;
        QStringList cells;
    };
    std::vector<Rule> rules;
    // All rows are read before any is written, so a code that strToInt rejects with ConvertError
    // ends the call with the table unchanged.
    try {
        for (int r = 0; r < ruleCount(); ++r) {
            // The code is parsed from trimmed text, while the stored cells keep their text as
            // typed.
            Rule rule{strToInt(trimmed(cell(r, CodeColumn)).toStdString()), {}};
            for (int c = CodeColumn; c <= LabelColumn; ++c)
                rule.cells << m_grid->cellText(r, c);
            rules.push_back(std::move(rule));
        }
    } catch (const ConvertError& e) {
        showMessage(this, QString::fromStdString(e.what()));
        return;
    }
    // Sorts in ascending code order; stable_sort keeps rows with equal codes in their old order,
    // so codes 5, 2, 5 become 2, 5, 5 with the two fives as they were.
    std::stable_sort(rules.begin(), rules.end(),
                     [](const Rule& a, const Rule& b) { return a.code < b.code; });
    for (int r = 0; r < ruleCount(); ++r) {
        for (int c = CodeColumn; c <= LabelColumn; ++c)
            m_grid->setCellText(r, c, rules[static_cast<std::size_t>(r)].cells[c]);
        m_grid->fitRow(r);
    }
    Q_EMIT edited();
}

void TfrGrid::checkCode(int rule, int column) {
    // An edit report for a row outside the table is ignored.
    if (rule < 0 || rule >= ruleCount()) return;
    const QString code = trimmed(cell(rule, CodeColumn));
    if (code.isEmpty()) {
        // A blank code is left blank while the code column itself is being edited.
        if (column == CodeColumn) return;
        // Takes the largest readable code of the other rows plus one; unreadable codes count as -1
        // and largest starts at 0, so codes 3, blank, 7, x give 8, and a table without numbers
        // gives 1.
        std::int32_t largest = 0;
        for (int r = 0; r < ruleCount(); ++r) {
            if (r == rule) continue;
            std::int32_t n = -1;
            if (!tryStrToInt(trimmed(cell(r, CodeColumn)).toStdString(), n)) n = -1;
            largest = std::max(largest, n);
        }
        setCell(rule, CodeColumn, QString::number(largest + 1));
        return;
    }
    std::int32_t n = -1;
    // Only digits pass, so a sign, an inner space or a decimal point fails; tryStrToInt must
    // accept the text as well.
    bool whole = !code.isEmpty() && std::all_of(code.begin(), code.end(),
                                                [](QChar ch) { return ch >= u'0' && ch <= u'9'; });
    if (!whole || !tryStrToInt(code.toStdString(), n) || n < 0) {
        setCell(rule, CodeColumn, QString());
        showMessage(this, u"Enter 0 or positive number only"_s);
        return;
    }
    // Writes back the trimmed text, so " 12 " is stored as "12".
    setCell(rule, CodeColumn, code);
}

bool TfrGrid::eventFilter(QObject* watched, QEvent* event) {
    // Down on the last row adds a rule, as typing into a new row does.
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // On an empty table currentRule is -1 and ruleCount() - 1 is -1 too, so Down there also
        // appends a first rule; any modifier leaves the key to the grid.
        if (key->key() == Qt::Key_Down && key->modifiers() == Qt::NoModifier &&
            currentRule() == ruleCount() - 1) {
            appendEmptyRule();
            // Returning true consumes the key, so the grid does not also move its cursor.
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace zerol
