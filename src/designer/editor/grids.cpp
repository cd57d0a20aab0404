/*
 * Hosts a tabbed editor for an item: a code-frame page with a tab bar over a TCFEditor, a
 * validations grid, a plain-text ETCS box and a valid-codes line below. setCQ rebuilds the frame
 * tabs from the item's class, sub-type and kind, loads validations and bound fields, then
 * tabChange picks the battery or code frame for the tab in view and frameChange shows it. The list
 * editor is enabled only for the item's own frame. Switching tabs first runs commit, which can
 * refuse the switch. The bound controls read and write properties of the editor object through
 * m_binder.
 */
#include "editor/grids.h"

#include "editor/cf_editor.h"
#include "editor/cf_editor_rules.h"
#include "editor/qedit_binding.h"
#include "editor/qedit_looks.h"
#include "editor/text_editor.h"
#include "model/items.h"
#include "model/questionnaire.h"
#include "widgets/prompter.h"
#include "widgets/wrap_grid.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cstdlib>

namespace zerol {

using namespace Qt::StringLiterals;

namespace {

// Caption of the battery tab; tabChange compares the tab text with it to set m_onElements.
const QString Elements = u"Elements"_s;

QString fromStd(const std::string& s) {
    return QString::fromStdString(s);
}

// The tabs of the list editor: "Elements" is the battery, every other tab
// the code frame.
QStringList tabsOf(const TQuestion& q) {
    // The tests run in order: the choice class first, then the block conditions. A numeric item or
    // any listed sub-type gets only Elements, even when its class would match a later test, and an
    // item matching nothing gets no tabs.
    const ItemClass c = q.itemClass();
    const int sub = q.getIntOptionValue(opSubType);
    const int k = q.QType();
    if (c == ItemClass::TChoice) return {u"Choices"_s};
    // A page that shares its battery (sub-type 27) edits that battery too.
    if (c == ItemClass::TNumeric || sub == 19 || sub == 23 || sub == 26 || sub == 27 ||
        k == kind::LoopStart || k == kind::PageStart)
        return {Elements};
    if (c == ItemClass::TOpenText) return {Elements, u"RCodeFrame"_s};
    if (c == ItemClass::TGrid || c == ItemClass::TSCale) return {Elements, u"Choices"_s};
    return {};
}

} // namespace

TfrGrids::TfrGrids(QObject* editor, QWidget* parent)
    : TzrFrame(parent), m_editor(editor), m_binder(new PropertyBinder(this)) {
    setObjectName(u"frGrids"_s);
    // The binder's source is the editor object, so its bound controls load and store that object's
    // properties.
    m_binder->setSource(editor);
    buildLayout();
}

void TfrGrids::buildLayout() {
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(u"PageControl1"_s);

    auto* codePage = new QWidget(m_pages);
    codePage->setObjectName(u"tsCodeframes"_s);
    m_tabs = new QTabBar(codePage);
    m_tabs->setObjectName(u"TabControl1"_s);
    m_tabs->setExpanding(false);
    m_tabs->setDrawBase(true);
    m_cf = new TCFEditor(codePage);
    auto* codeLayout = new QVBoxLayout(codePage);
    codeLayout->setContentsMargins(2, 2, 2, 2);
    codeLayout->setSpacing(0);
    codeLayout->addWidget(m_tabs);
    codeLayout->addWidget(m_cf, 1);
    m_pages->addTab(codePage, u"Codeframes"_s);

    auto* validationPage = new QWidget(m_pages);
    validationPage->setObjectName(u"tsValidations"_s);
    m_validations = new WrapGrid(0, 2, validationPage);
    m_validations->setObjectName(u"ValidationDefs"_s);
    m_validations->setHorizontalHeaderLabels({u"Validation definition"_s, u"Error message"_s});
    m_validations->horizontalHeader()->setStretchLastSection(true);
    m_validations->setColumnWidth(0, 260);
    m_validations->verticalHeader()->hide();
    compactRows(*m_validations);
    m_validations->setEditTriggers(QAbstractItemView::AllEditTriggers);
    auto* validationLayout = new QVBoxLayout(validationPage);
    validationLayout->setContentsMargins(2, 2, 2, 2);
    validationLayout->addWidget(m_validations);
    m_pages->addTab(validationPage, u"Validations"_s);
    // After any validation edit, a blank last row is kept ready for the next entry.
    connect(m_validations, &WrapGrid::editingDone, this, [this] { ensureEmptyValidationRow(); });

    auto* etcsPage = new QWidget(m_pages);
    etcsPage->setObjectName(u"tsETCS"_s);
    m_etcs = new QPlainTextEdit(etcsPage);
    m_etcs->setObjectName(u"tiEtcs"_s);
    auto* etcsLayout = new QVBoxLayout(etcsPage);
    etcsLayout->setContentsMargins(2, 2, 2, 2);
    etcsLayout->addWidget(m_etcs);
    m_pages->addTab(etcsPage, u"ETCS"_s);

    auto* bar = new QWidget(this);
    bar->setObjectName(u"pnlValidCodes"_s);
    auto* label = new QLabel(u"Valid Codes"_s, bar);
    m_validCodes = new QLineEdit(bar);
    m_validCodes->setObjectName(u"tiedValidCodes"_s);
    label->setBuddy(m_validCodes);
    m_editValidCodes = new QPushButton(u"Edit"_s, bar);
    m_editValidCodes->setObjectName(u"bValidCodes"_s);
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(4, 2, 4, 2);
    barLayout->addWidget(label);
    barLayout->addWidget(m_validCodes, 1);
    barLayout->addWidget(m_editValidCodes);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_pages, 1);
    layout->addWidget(bar);

    m_binder->bind(m_etcs, u"ETCS"_s);
    m_binder->bind(m_validCodes, u"ValValText"_s);
    connect(m_editValidCodes, &QPushButton::clicked, this, &TfrGrids::editValidCodes);
    connect(m_tabs, &QTabBar::currentChanged, this, &TfrGrids::tabClicked);
    // The row reaches the editor's SelectedRow property only for a user-defined form and only for
    // rows above 0; row 0 and other items leave it unchanged.
    connect(m_cf, &TCFEditor::currentRowChanged, this, [this](int row) {
        if (CQ() && row > 0 && CQ()->getIntOptionValue(opSubType) == kind::UserDefinedForm)
            m_editor->setProperty("SelectedRow", row);
    });
}

void TfrGrids::setQnnr(TQuestionnaire* qnnr) {
    TzrFrame::setQnnr(qnnr);
    m_cf->setQnnr(qnnr);
}

void TfrGrids::setTabs(const QStringList& captions) {
    // removeTab and addTab emit currentChanged, and this flag makes tabClicked ignore those
    // signals while the bar is rebuilt.
    m_settingTabs = true;
    while (m_tabs->count() > 0)
        m_tabs->removeTab(0);
    for (const QString& c : captions)
        m_tabs->addTab(c);
    m_tabs->setCurrentIndex(captions.isEmpty() ? -1 : 0);
    // m_tabIndex follows the new selection, which is -1 without tabs, so the next click is
    // compared with it.
    m_tabIndex = m_tabs->currentIndex();
    m_settingTabs = false;
}

void TfrGrids::setCQ(TQuestion* item) {
    TzrFrame::setCQ(item);
    m_cf->clearAddEdit();
    if (!item) {
        setTabs({});
        // Without an item, the bar is emptied and the list editor shows no frame; validations and
        // bound fields are not reloaded.
        m_cf->setFrame(nullptr);
        return;
    }
    setTabs(tabsOf(*item));
    const bool form = item->getIntOptionValue(opSubType) == kind::UserDefinedForm;
    m_cf->setPerCodeOptions(form);
    if (form) {
        // For a user-defined form, each battery entry without a code item gets a new one, so every
        // entry has one before the list editor shows it.
        if (TCodeFrame* battery = item->batteryInUse()) {
            for (int i = 0; i < battery->count(); ++i)
                if (!battery->codeItem(i)) battery->setObject(i, std::make_unique<TCodeItem>());
        }
    }
    loadValidations();
    m_binder->load(m_etcs);
    // Runs last, after validations and the ETCS text are loaded.
    tabChange();
}

void TfrGrids::tabClicked(int index) {
    // Ignores signals raised while tabs are being set or restored, and clicks on the tab already
    // in view.
    if (m_settingTabs || index == m_tabIndex) return;
    // The list in view is committed first; a refusal keeps the tab.
    if (!commit()) {
        m_settingTabs = true;
        // The old index is restored under the flag, so this change does not re-enter tabClicked.
        m_tabs->setCurrentIndex(m_tabIndex);
        m_settingTabs = false;
        return;
    }
    m_tabIndex = index;
    tabChange();
}

void TfrGrids::tabChange() {
    TQuestion* q = CQ();
    if (!q) return;
    // With no tab, tabText(-1) is empty and the battery mode is off.
    m_onElements = m_tabs->tabText(m_tabs->currentIndex()) == Elements;
    const TCodeFrame* frame = m_onElements ? q->batteryInUse() : q->codeFrameInUse();
    // Uses the frame in use if there is one, else the stored sync id, which may be 0 and then
    // means the item's own frame in frameChange.
    const int id = frame ? frame->id : (m_onElements ? q->GetSyncB() : q->GetSyncC());
    frameChange(id);
    m_editor->setProperty("BatteryEditing", m_onElements);
    m_binder->load(m_validCodes);
}

void TfrGrids::frameChange(int id) {
    TQuestion* q = CQ();
    if (!q) return;
    // 0 means the item's own frame: its negative Qnumber for the battery and its Qnumber for the
    // code frame, so -12 or 12 for item 12.
    if (id == 0) id = m_onElements ? -q->Qnumber : q->Qnumber;
    TCodeFrame* frame = Qnnr() ? Qnnr()->frames.find(id) : nullptr;
    if (frame) {
        m_frameId = frame->id;
        // The found frame becomes the one in use, and SyncB or SyncC changes, with modified
        // emitted, only when it differs.
        std::int32_t& stored = m_onElements ? q->SyncB : q->SyncC;
        if (stored != id) {
            stored = id;
            Q_EMIT modified();
        }
    } else {
        // No such frame: the list editor gets null and m_frameId falls back to the stored sync id.
        m_frameId = m_onElements ? q->GetSyncB() : q->GetSyncC();
    }
    m_cf->setFrame(frame);
    // Editable only when the shown id is the item's own in either sign, so 12 or -12 for item 12;
    // a frame synced from another item is read-only.
    m_cf->setEnabled(std::abs(m_frameId) == q->Qnumber);
    Q_EMIT frameShown(m_frameId);
}

bool TfrGrids::commit() {
    TQuestion* q = CQ();
    if (!q) return true;
    m_binder->storeAll();
    // The battery is own when SyncB is -Qnumber, the code frame when SyncC is Qnumber; otherwise
    // the list rows are not written.
    const bool own = m_onElements ? q->GetSyncB() == -q->Qnumber : q->GetSyncC() == q->Qnumber;
    bool changed = false;
    // A refusal returns false before validations are stored, though the bound fields are already
    // stored by then.
    if (own && !m_cf->commit(m_frameId, &changed)) return false;
    const std::string defs = validationsText().toStdString();
    if (defs != q->getValidationDefs()) {
        q->setValidationDefs(defs);
        changed = true;
    }
    if (changed) Q_EMIT modified();
    return true;
}

// --- validations --------------------------------------------------------------

void TfrGrids::loadValidations() {
    m_validations->setRowCount(0);
    // Needs a current item; setCQ calls this only after its null check.
    const StringList& lines = CQ()->Validations;
    for (int i = 0; i < lines.count(); ++i) {
        const QString line = fromStd(lines[i]);
        // Each line splits at its first backslash into definition and message, and a line without
        // one is all definition.
        const qsizetype slash = line.indexOf(u'\\');
        m_validations->insertRow(i);
        m_validations->setCellText(i, 0, slash < 0 ? line : line.left(slash));
        m_validations->setCellText(i, 1, slash < 0 ? QString() : line.mid(slash + 1));
    }
    ensureEmptyValidationRow();
    m_validations->fitAllRows();
}

void TfrGrids::ensureEmptyValidationRow() {
    const int n = m_validations->rowCount();
    // A last row with both cells empty is enough; otherwise a blank row is appended, also to an
    // empty grid. Whitespace-only cells count as filled here.
    if (n > 0 && m_validations->cellText(n - 1, 0).isEmpty() &&
        m_validations->cellText(n - 1, 1).isEmpty())
        return;
    m_validations->insertRow(n);
    m_validations->setCellText(n, 0, QString());
    m_validations->setCellText(n, 1, QString());
}

QString TfrGrids::validationsText() const {
    QStringList lines;
    for (int r = 0; r < m_validations->rowCount(); ++r) {
        const QString condition = m_validations->cellText(r, 0);
        const QString message = m_validations->cellText(r, 1);
        // Rows that are blank in both cells after trimming are left out, so the spare empty row is
        // never stored. Kept cells stay untrimmed, so ("x>1", "") becomes "x>1\".
        if (trimmed(condition).isEmpty() && trimmed(message).isEmpty()) continue;
        lines << condition + u'\\' + message;
    }
    // Lines are joined with CRLF, and there is no break after the last one.
    return lines.join(u"\r\n"_s);
}

// --- valid codes -------------------------------------------------------------------

void TfrGrids::editValidCodes() {
    TTextEditor editor(this);
    // The ';' list is shown one entry per line, so "1;2" appears as two lines.
    editor.setText(m_validCodes->text().split(u';').join(u'\n'));
    if (prompter().exec(editor) != QDialog::Accepted) return;
    QString text = editor.text();
    text.replace(u"\r\n"_s, u"\n"_s);
    // One final line break ends the last line; it is no entry of its own.
    if (text.endsWith(u'\n')) text.chop(1);
    // Lines are joined back with ';': "1\n2\n" gives "1;2", while "1\n\n" keeps one empty entry
    // and gives "1;".
    m_validCodes->setText(text.split(u'\n').join(u';'));
    // Stores at once into the editor's property, without waiting for commit.
    m_binder->store(m_validCodes);
}

} // namespace zerol
