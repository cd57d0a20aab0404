/*
 * Edits a list of code/caption rows held in a two-column WrapGrid. The code cell of each row also
 * stores a pointer to that row's options as an integer under ObjectRole. m_objects owns those
 * options, keyed by the same pointer; every removal goes through it and is announced with
 * rowObjectsReleased. setFrame loads copies of a stored frame's lines and options, and the
 * tool-bar actions reshape the rows. commit checks the codes and writes the non-blank rows back to
 * the questionnaire's frames only when their text or options differ.
 */
#include "editor/cf_editor.h"

#include "editor/cf_editor_rules.h"
#include "editor/qedit_looks.h"
#include "editor/text_editor.h"
#include "model/code_frames.h"
#include "model/questionnaire.h"
#include "widgets/prompter.h"
#include "widgets/wrap_grid.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace zerol {

using namespace Qt::StringLiterals;

namespace {

constexpr int CodeColumn = 0;
constexpr int CaptionColumn = 1;
// The code cell carries the row's TCodeItem pointer as a quintptr under this role; the caption
// cell carries nothing extra.
constexpr int ObjectRole = Qt::UserRole + 1;

QString fromStd(const std::string& s) {
    return QString::fromStdString(s);
}

} // namespace

TCFEditor::TCFEditor(QWidget* parent) : QWidget(parent) {
    setObjectName(u"CFEditor1"_s);
    buildLayout();
}

TCFEditor::~TCFEditor() = default;

QAction* TCFEditor::action(const QString& name, const QString& caption, const QString& hint,
                           int icon, void (TCFEditor::*slot)()) {
    // icon is a QStyle::StandardPixmap passed as int. Each action runs its member slot when
    // triggered and is shared by the tool bar and the pop-up menu.
    auto* a = new QAction(style()->standardIcon(static_cast<QStyle::StandardPixmap>(icon)), caption,
                          this);
    a->setObjectName(name);
    a->setToolTip(hint);
    connect(a, &QAction::triggered, this, slot);
    return a;
}

void TCFEditor::buildLayout() {
    m_label = new QLineEdit(this);
    m_label->setObjectName(u"edCodeLabel"_s);
    m_label->setPlaceholderText(u"Enter each element here one by one"_s);
    m_label->setToolTip(u"Enter each element here one by one"_s);
    m_add = new QPushButton(u"Add"_s, this);
    m_add->setObjectName(u"bbtnAdd"_s);
    // Add stays off until the user types. textEdited is not emitted for programmatic changes, so
    // clearAddEdit's disabling holds until the next keystroke.
    m_add->setEnabled(false);
    connect(m_label, &QLineEdit::textEdited, this, [this] {
        m_add->setEnabled(true);
        m_add->setDefault(true);
    });
    connect(m_label, &QLineEdit::returnPressed, this, [this] {
        // Enter adds only after an edit since the last add, so pressing it repeatedly does not
        // append the same caption again.
        if (m_add->isEnabled()) addFromEdit();
    });
    connect(m_add, &QPushButton::clicked, this, &TCFEditor::addFromEdit);

    m_grid = new WrapGrid(0, 2, this);
    m_grid->setObjectName(u"VLE"_s);
    m_grid->setHorizontalHeaderLabels({u"Code"_s, u"Caption"_s});
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setColumnWidth(CodeColumn, 45);
    m_grid->verticalHeader()->hide();
    compactRows(*m_grid);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // The filter gives the grid its Ctrl+Delete, Insert and Down-on-last-row keys.
    m_grid->installEventFilter(this);
    // After a cell edit, rowEdited gives the row a code and, if needed, an options record.
    connect(m_grid, &WrapGrid::editingDone, this, &TCFEditor::rowEdited);
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
        // Rows are reported counted from 1; a current row of -1 (none) is not reported.
        if (row >= 0) Q_EMIT currentRowChanged(row + 1);
    });

    const QString renumberUp = u"Renumber Up"_s;
    auto* insertAboveAct = action(u"actInsertAbove"_s, u"Insert Above"_s, u"Insert Above"_s,
                                  QStyle::SP_ArrowUp, &TCFEditor::insertAbove);
    auto* renumberAct = action(u"actRenumber"_s, u"Renumber Down"_s, u"Renumber down"_s,
                               QStyle::SP_BrowserReload, &TCFEditor::renumberDown);
    auto* numberUpAct = action(u"actReverseNumber"_s, u"Number Up"_s, renumberUp,
                               QStyle::SP_BrowserReload, &TCFEditor::numberUp);
    numberUpAct->setStatusTip(u"Renumber up"_s);
    auto* sortAct = action(u"actSort"_s, u"Sort"_s, u"Sort Ascending"_s,
                           QStyle::SP_ToolBarVerticalExtensionButton, &TCFEditor::sortCodes);
    sortAct->setStatusTip(u"Sort down"_s);
    auto* pasteAct = action(u"actPaste"_s, u"Paste"_s, u"Paste"_s, QStyle::SP_DialogOpenButton,
                            &TCFEditor::pasteClipboard);
    auto* deleteAct = action(u"actDelete"_s, u"Delete"_s, u"Delete"_s, QStyle::SP_TrashIcon,
                             &TCFEditor::deleteRow);
    auto* insertBelowAct = action(u"actInsertBelow"_s, u"Insert Below"_s, u"Insert Below"_s,
                                  QStyle::SP_ArrowDown, &TCFEditor::insertBelow);
    auto* moveDownAct = action(u"actMoveDown"_s, u"Move down"_s, u"Move down"_s,
                               QStyle::SP_ArrowDown, &TCFEditor::moveDown);
    auto* moveUpAct =
        action(u"actMoveUp"_s, u"Move Up"_s, u"Move Up"_s, QStyle::SP_ArrowUp, &TCFEditor::moveUp);
    auto* textAct = action(u"actOpenTextEditor"_s, u"Open Text Editor"_s, u"Open Text Editor"_s,
                           QStyle::SP_FileDialogDetailedView, &TCFEditor::openTextEditor);

    m_tools = actionColumn(this, u"ToolBar1"_s,
                           {insertAboveAct, insertBelowAct, deleteAct, moveUpAct, moveDownAct,
                            renumberAct, numberUpAct, sortAct, pasteAct, textAct});

    m_popup = new QMenu(this);
    m_popup->setObjectName(u"PopupMenu1"_s);
    m_popup->addAction(sortAct);
    m_popup->addAction(renumberAct);
    m_popup->addAction(numberUpAct);
    m_popup->addAction(insertAboveAct);
    m_popup->addAction(deleteAct);
    auto* unsync = m_popup->addAction(u"Un-sync"_s);
    unsync->setObjectName(u"mniUnsync"_s);
    m_popup->addSeparator();
    m_popup->addAction(pasteAct);
    m_popup->addSeparator();
    m_popup->addAction(textAct);
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_popup->popup(m_grid->viewport()->mapToGlobal(at)); });

    auto* addRow = new QHBoxLayout;
    addRow->setSpacing(4);
    addRow->addWidget(m_label, 1);
    addRow->addWidget(m_add);
    auto* left = new QVBoxLayout;
    left->setSpacing(3);
    left->addLayout(addRow);
    left->addWidget(m_grid, 1);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(3);
    layout->addLayout(left, 1);
    layout->addWidget(m_tools);
}

// --- rows and their options ---------------------------------------------------

int TCFEditor::rowCount() const {
    return m_grid->rowCount();
}

QString TCFEditor::code(int row) const {
    return m_grid->cellText(row, CodeColumn);
}

QString TCFEditor::caption(int row) const {
    return m_grid->cellText(row, CaptionColumn);
}

int TCFEditor::currentRow() const {
    return m_grid->currentRow();
}

void TCFEditor::setCurrentRow(int row) {
    // Keeps the current column, or uses column 0 when there is none (-1).
    m_grid->setCurrentCell(row, std::max(0, m_grid->currentColumn()));
}

TCodeItem* TCFEditor::rowObject(int row) const {
    const QTableWidgetItem* cell = m_grid->item(row, CodeColumn);
    // A row without a code cell, or one whose cell carries no pointer (giving 0), has no options.
    if (!cell) return nullptr;
    return reinterpret_cast<TCodeItem*>(cell->data(ObjectRole).value<quintptr>());
}

// Takes ownership, keyed by the raw pointer that the grid cells store. A null object is passed
// through without an entry.
TCodeItem* TCFEditor::adopt(std::unique_ptr<TCodeItem> object) {
    TCodeItem* raw = object.get();
    if (raw) m_objects.emplace(raw, std::move(object));
    return raw;
}

TCodeItem* TCFEditor::newObject() {
    return adopt(std::make_unique<TCodeItem>());
}

void TCFEditor::release(TCodeItem* object) {
    // Only options this editor owns are destroyed and announced; an unknown or null pointer does
    // nothing.
    if (object && m_objects.erase(object) > 0) Q_EMIT rowObjectsReleased();
}

void TCFEditor::setCode(int row, const QString& code) {
    m_grid->setCellText(row, CodeColumn, code);
}

// The pointer is stored, not owned; the caller must already have adopted it, or pass null.
void TCFEditor::insertRow(int at, const QString& code, const QString& caption, TCodeItem* object) {
    m_grid->insertRow(at);
    auto* codeCell = new QTableWidgetItem(code);
    codeCell->setData(ObjectRole, QVariant::fromValue(reinterpret_cast<quintptr>(object)));
    m_grid->setItem(at, CodeColumn, codeCell);
    m_grid->setItem(at, CaptionColumn, new QTableWidgetItem(caption));
    m_grid->fitRow(at);
}

void TCFEditor::clearRows() {
    // Rows go first, so no cell still points at options while they are destroyed; the signal fires
    // only when some existed.
    m_grid->setRowCount(0);
    if (!m_objects.empty()) {
        m_objects.clear();
        Q_EMIT rowObjectsReleased();
    }
}

QStringList TCFEditor::codes() const {
    QStringList out;
    for (int r = 0; r < rowCount(); ++r)
        out << code(r);
    return out;
}

bool TCFEditor::blankRow(int row) const {
    // Only the code is trimmed: a caption of spaces keeps the row in the list.
    return trimmed(code(row)).isEmpty() && caption(row).isEmpty();
}

QStringList TCFEditor::lines() const {
    QStringList out;
    for (int r = 0; r < rowCount(); ++r)
        out << code(r) + u'=' + caption(r);
    return out;
}

// --- frame in and out -----------------------------------------------------------

void TCFEditor::setFrame(const TCodeFrame* frame) {
    // The frame is remembered even though its lines are copied; a null frame leaves the grid
    // empty.
    m_frame = frame;
    clearRows();
    if (!frame) return;
    for (int i = 0; i < frame->count(); ++i) {
        TCodeItem* copy = nullptr;
        if (const TCodeItem* own = frame->codeItem(i))
            copy = adopt(std::make_unique<TCodeItem>(*own));
        insertRow(i, fromStd(frame->name(i)), fromStd(frame->getData(i)), copy);
    }
    m_grid->fitAllRows();
}

bool TCFEditor::commit(int id, bool* changed) {
    if (changed) *changed = false;
    QStringList used;
    // Blank rows are ignored both by the check and by the stored list.
    for (int r = 0; r < rowCount(); ++r)
        if (!blankRow(r)) used << code(r);
    if (std::optional<QString> problem = cfrules::duplicateProblem(used)) {
        showMessage(this, *problem);
        return false;
    }
    // Without a questionnaire, only validation takes place and changed stays false.
    if (!m_qnnr) return true;

    StringList rows;
    for (int r = 0; r < rowCount(); ++r) {
        if (blankRow(r)) continue;
        std::unique_ptr<LineObject> options;
        // Clones are stored, so the editor keeps its own copies after committing.
        if (const TCodeItem* o = rowObject(r)) options = o->clone();
        rows.add((code(r) + u'=' + caption(r)).toStdString(), std::move(options));
    }
    TCodeFrames& frames = m_qnnr->frames;
    const TCodeFrame* stored = frames.find(id);
    // An empty list needs no frame where there is none.
    if (!stored && rows.empty()) return true;
    // The texts are compared first, then each row's options. Missing options count as empty text,
    // so a row without options equals one whose options have empty text.
    bool differs = !stored || stored->text() != rows.text();
    for (int i = 0; !differs && i < rows.count(); ++i) {
        const auto* a = dynamic_cast<const TCodeItem*>(rows.object(i));
        const TCodeItem* b = stored->codeItem(i);
        const std::string ta = a ? a->text() : std::string();
        const std::string tb = b ? b->text() : std::string();
        differs = ta != tb;
    }
    if (differs) {
        // From now on, m_frame points at the frame held by the questionnaire.
        m_frame = &frames.setFrame(id, rows);
        if (changed) *changed = true;
    }
    return true;
}

// --- adding ---------------------------------------------------------------------

void TCFEditor::addCode(const QString& codeText, const QString& captionText) {
    // An empty code becomes the largest numeric code plus one, e.g. codes "1", "2", "7" give "8".
    const QString c = codeText.isEmpty() ? cfrules::nextCode(codes()) : codeText;
    const int at = rowCount();
    insertRow(at, c, captionText, m_perCodeOptions ? newObject() : nullptr);
    setCurrentRow(at);
}

void TCFEditor::addFromEdit() {
    const QString text = m_label->text();
    if (!trimmed(text).isEmpty()) {
        // Whitespace-only text adds nothing and stays in the edit, but focus returns to the edit
        // either way.
        addCode(QString(), text);
        clearAddEdit();
    }
    m_label->setFocus();
}

void TCFEditor::clearAddEdit() {
    m_label->clear();
    m_add->setEnabled(false);
    m_add->setDefault(false);
}

void TCFEditor::paste(const QString& text) {
    if (text.isEmpty()) return;
    // The old rows and their options go first. Each empty code is then numbered from the rows
    // added so far: "3 Apple" then "Banana" gives codes 3 and 4.
    clearRows();
    for (const cfrules::CodeLine& l : cfrules::parsePasted(text))
        addCode(l.code, l.caption);
}

void TCFEditor::pasteClipboard() {
    const QString text = QApplication::clipboard()->text();
    // The question shows the full clipboard text; Cancel leaves the rows untouched.
    if (prompter().confirm(this, QString(), u"Do you want to paste \n"_s + text,
                           Buttons::OkCancel) == Answer::Cancel)
        return;
    paste(text);
}

void TCFEditor::setLines(const QStringList& newLines) {
    // Options stay with their codes.
    std::map<QString, TCodeItem*> byCode;
    for (int r = 0; r < rowCount(); ++r)
        if (TCodeItem* o = rowObject(r)) byCode.emplace(trimmed(code(r)), o);
    std::map<TCodeItem*, std::unique_ptr<TCodeItem>> old;
    // Swapping takes every owned option out of m_objects. Options not reclaimed below are
    // destroyed when old goes out of scope. The grid is emptied directly rather than through
    // clearRows so that nothing is destroyed yet.
    old.swap(m_objects);
    m_grid->setRowCount(0);
    for (const QString& line : newLines) {
        if (trimmed(line).isEmpty()) continue;
        const qsizetype eq = line.indexOf(u'=');
        QString c = eq < 0 ? QString() : trimmed(line.left(eq));
        // A line without "=" is all caption, e.g. "Red" gets the next code. The code is trimmed;
        // the caption keeps its spaces.
        const QString caption = eq < 0 ? line : line.mid(eq + 1);
        if (c.isEmpty()) c = cfrules::nextCode(codes());
        TCodeItem* object = nullptr;
        auto found = byCode.find(c);
        if (found != byCode.end()) {
            auto owned = old.find(found->second);
            if (owned != old.end()) {
                object = adopt(std::move(owned->second));
                old.erase(owned);
            }
            // Each entry is taken once, so a code repeated in the new lines gets fresh options (or
            // none) the second time.
            byCode.erase(found);
        }
        if (!object && m_perCodeOptions) object = newObject();
        insertRow(rowCount(), c, caption, object);
    }
    // Announced only when some options were dropped.
    if (!old.empty()) Q_EMIT rowObjectsReleased();
}

void TCFEditor::openTextEditor() {
    TTextEditor editor(this);
    editor.setText(lines().join(u'\n'));
    if (prompter().exec(editor) != QDialog::Accepted) return;
    QString text = editor.text();
    // CRLF pairs become one break before splitting.
    text.replace(u"\r\n"_s, u"\n"_s);
    setLines(text.split(u'\n'));
}

void TCFEditor::rowEdited(int row, int) {
    // Out-of-range rows and rows still blank after the edit are left alone.
    if (row < 0 || row >= rowCount() || blankRow(row)) return;
    if (trimmed(code(row)).isEmpty()) {
        // The row's own empty code is left out, so the next code is computed over the other rows
        // only.
        QStringList others = codes();
        others.removeAt(row);
        setCode(row, cfrules::nextCode(others));
    }
    // Rows made by Insert or Down start without options and get them on their first real edit.
    if (m_perCodeOptions && !rowObject(row)) {
        m_grid->item(row, CodeColumn)
            ->setData(ObjectRole, QVariant::fromValue(reinterpret_cast<quintptr>(newObject())));
    }
}

// --- row actions ----------------------------------------------------------------

void TCFEditor::insertAbove() {
    const int r = currentRow();
    if (r < 0) return;
    // The inserted row stays blank (no code, no options) until it is edited.
    insertRow(r, QString(), QString(), nullptr);
    setCurrentRow(r);
}

void TCFEditor::insertBelow() {
    const int r = currentRow();
    if (r < 0) return;
    insertRow(r + 1, QString(), QString(), nullptr);
    setCurrentRow(r + 1);
}

void TCFEditor::deleteRow() {
    const int r = currentRow();
    if (r < 0) return;
    // The options go before the row, so that whatever shows them lets go
    // before the next row becomes current.
    TCodeItem* object = rowObject(r);
    // The cell's pointer is cleared before release, so nothing reading the row finds destroyed
    // options while the signal is handled.
    m_grid->item(r, CodeColumn)->setData(ObjectRole, QVariant());
    release(object);
    m_grid->removeRow(r);
}

void TCFEditor::moveUp() {
    m_grid->moveRowUp(currentRow());
}

void TCFEditor::moveDown() {
    m_grid->moveRowDown(currentRow());
}

void TCFEditor::renumberDown() {
    // Only code texts change, so each row keeps its caption and options: 3 rows become 1, 2, 3
    // from the top.
    const QStringList c = cfrules::renumberedDown(rowCount());
    for (int r = 0; r < rowCount(); ++r)
        setCode(r, c[r]);
}

void TCFEditor::numberUp() {
    // Top to bottom n..1, e.g. 3 rows become 3, 2, 1.
    const QStringList c = cfrules::numberedUp(rowCount());
    for (int r = 0; r < rowCount(); ++r)
        setCode(r, c[r]);
}

void TCFEditor::sortCodes() {
    if (rowCount() < 2) return;
    // Captions and option pointers are collected together so that each row's options move with it.
    std::vector<cfrules::CodeLine> rows;
    std::vector<TCodeItem*> objects;
    for (int r = 0; r < rowCount(); ++r) {
        rows.push_back({code(r), caption(r)});
        objects.push_back(rowObject(r));
    }
    const std::vector<int> order = cfrules::sortOrder(rows);
    // Emptied directly, not through clearRows, so owned options survive and are reattached on
    // reinsertion. Codes are trimmed on the way back in.
    m_grid->setRowCount(0);
    for (int i : order) {
        const auto& row = rows[static_cast<std::size_t>(i)];
        insertRow(rowCount(), trimmed(row.code), row.caption, objects[static_cast<std::size_t>(i)]);
    }
}

bool TCFEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const int r = currentRow();
        // Ctrl+Delete deletes the current row and Insert inserts above it; both are consumed.
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::ControlModifier) {
            deleteRow();
            return true;
        }
        if (key->key() == Qt::Key_Insert && key->modifiers() == Qt::NoModifier) {
            insertAbove();
            return true;
        }
        // Down on the last row opens a new row, unless that one is empty.
        if (key->key() == Qt::Key_Down && key->modifiers() == Qt::NoModifier &&
            (rowCount() == 0 || (r == rowCount() - 1 && !blankRow(r)))) {
            insertRow(rowCount(), QString(), QString(), nullptr);
            setCurrentRow(rowCount() - 1);
            return true;
        }
    }
    // Any other key reaches the grid normally.
    return QWidget::eventFilter(watched, event);
}

} // namespace zerol
