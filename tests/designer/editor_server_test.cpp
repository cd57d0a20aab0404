// The question editor inside the main window against a real survey server:
// a questionnaire built through the editor comes back whole after a save
// and a reopen; undo and redo of tree operations and edits; a duplicated
// code holding the selection; the code-frame buttons "Copy" and "Sync".

#include "editor/cf_editor.h"
#include "editor/control_grid.h"
#include "editor/controls.h"
#include "editor/grids.h"
#include "editor/options.h"
#include "editor/options_grid.h"
#include "editor/qedit.h"
#include "editor/qedit_binding.h"
#include "editor/qhead.h"
#include "editor/qlist.h"
#include "editor/qlist_tree.h"
#include "editor/undo.h"
#include "model/items.h"
#include "model/questionnaire.h"
#include "shell/main_form.h"
#include "testkit/scripted_prompter.h"
#include "testkit/workspace.h"
#include "widgets/wrap_grid.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>
#include <QUndoStack>

using namespace Qt::StringLiterals;
using namespace zerol;
using namespace zerol::test;

namespace {

QString fromStd(const std::string& s) {
    return QString::fromStdString(s);
}

// This gives "none" for a missing frame. Otherwise it gives the id, the frame text and each
// non-empty code item with its index, so two frames compare as plain strings.
QString framePart(const char* what, const TCodeFrame* f) {
    if (!f) return u"%1 none"_s.arg(QLatin1StringView(what));
    QString s = u"%1 %2 [%3]"_s.arg(QLatin1StringView(what)).arg(f->id).arg(fromStd(f->text()));
    for (int i = 0; i < f->count(); ++i)
        if (const TCodeItem* o = f->codeItem(i); o && !o->empty())
            s += u" {%1: %2}"_s.arg(i).arg(fromStd(o->text()));
    return s;
}

// Everything of an item that is stored, in one comparable text.
QString describe(const TQuestion& q) {
    // The parts are joined with "; " into one string per item, so a failed QCOMPARE prints every
    // stored field of that item side by side.
    return QStringList{
        u"#%1 kind %2 name %3"_s.arg(q.Qnumber).arg(q.QType()).arg(fromStd(q.QName())),
        u"text [%1]"_s.arg(fromStd(q.getQText())),
        u"flags %1"_s.arg(q.Flags),
        u"options [%1]"_s.arg(fromStd(q.getOptionsText())),
        u"sync %1 %2"_s.arg(q.GetSyncB()).arg(q.GetSyncC()),
        u"validB [%1] validC [%2]"_s.arg(fromStd(q.getValidBText()), fromStd(q.getValidCText())),
        u"validations [%1]"_s.arg(fromStd(q.getValidationDefs())),
        u"etcs [%1]"_s.arg(fromStd(q.ETCS.text())),
        u"links %1 %2 %3"_s.arg(q.Parent).arg(q.First_Child).arg(q.Next_Sibling),
        framePart("battery", q.batteryInUse()),
        framePart("codes", q.codeFrameInUse())}
        .join(u"; "_s);
}

// There is one entry per item in questionnaire order, so the lists taken before a save and after a
// reopen compare position by position.
QStringList describe(const TQuestionnaire& q) {
    QStringList out;
    for (int i = 0; i < q.count(); ++i)
        out << describe(q.item(i));
    return out;
}

} // namespace

// initTestCase starts one server workspace and signs up one fresh company for the whole run. init
// and cleanup build and destroy a main window for each test, and each test opens its own new
// project in it.
class EditorServerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void builtQuestionnaireComesBackWhole();
    void undoAndRedoTreeOperationsAndEdits();
    void duplicatedCodeHoldsTheSelection();
    void copyAndSyncCodeFrames();

private:
    // A project holding the items, opened in the main window.
    void openProject(const std::vector<ItemSpec>& items);
    void reopen();
    // This walks the question tree in pre-order and selects the first node with that number. It
    // returns the question the window then reports as current, or nullptr when no node matches.
    TQuestion* select(int number);
    TQuestion* append(int kind);
    QString shape() const;
    int selectedNumber() const;
    TfrQEdit& editor() const { return *m_form->questionEditor(); }
    TfrQList& list() const { return *m_form->questionList(); }
    // A missing widget stops the run with qFatal naming it, instead of crashing later on a null
    // pointer.
    template <class T> T* find(const QString& name) const {
        T* w = editor().findChild<T*>(name);
        if (!w) qFatal("no %s", qPrintable(name));
        return w;
    }
    // A user's typing, ended as the user ends it.
    void type(const QString& edit, const QString& text) const;
    void tick(const QString& box) const { find<QCheckBox>(box)->click(); }
    QAction* action(const QString& name) const { return m_form->findChild<QAction*>(name); }

    Workspace m_ws;
    std::string m_company;
    std::string m_pid;
    // The prompter answers the window's dialogs with scripted answers. Its messages and unexpected
    // lists are what the tests inspect, and it is rebuilt in every init so each test starts with
    // both empty.
    std::unique_ptr<ScriptedPrompter> m_prompts;
    std::unique_ptr<TfQEdit> m_form;
};

void EditorServerTest::initTestCase() {
    QVERIFY2(m_ws.start(), qPrintable(m_ws.error()));
    m_company = Workspace::freshCompany("EDIT");
    QVERIFY2(m_ws.signUp(m_company), qPrintable(m_ws.error()));
}

void EditorServerTest::init() {
    m_prompts = std::make_unique<ScriptedPrompter>();
    m_form = std::make_unique<TfQEdit>();
    m_form->SetServer(m_ws.module);
    m_form->show();
    // Waiting until the window is exposed and active matters because the tests send key clicks
    // such as F3 to it.
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    m_form->setUID(QString::fromStdString(m_company));
}

void EditorServerTest::cleanup() {
    // An open project is closed with a scripted No to the question closing can ask, before the
    // window is destroyed.
    if (m_form && !m_form->projectId().isEmpty()) {
        m_prompts->answer(Answer::No);
        m_form->setPID(QString());
    }
    m_form.reset();
    // The check runs after the window is gone, so dialogs raised during teardown also count. Any
    // dialog without a scripted answer fails the test.
    QVERIFY2(m_prompts->unexpected.isEmpty(), qPrintable(m_prompts->unexpected.join(u"; "_s)));
    m_prompts.reset();
}

void EditorServerTest::openProject(const std::vector<ItemSpec>& items) {
    m_pid = m_ws.createProject(m_company, "Editor");
    QVERIFY2(!m_pid.empty(), qPrintable(m_ws.error()));
    // Items are stored on the server before the project is opened, so the editor loads them as an
    // existing questionnaire.
    if (!items.empty()) QVERIFY(m_ws.storeQuestionnaire(m_pid, items));
    QVERIFY(m_form->setPID(QString::fromStdString(m_pid), u"Editor"_s));
    QVERIFY(m_form->Qnnr());
}

void EditorServerTest::reopen() {
    // Yes answers the closing question. The empty message list shows that closing raised nothing
    // beyond that question, and the second setPID loads the project back from the server.
    m_prompts->answer(Answer::Yes);
    QVERIFY(m_form->setPID(QString()));
    QCOMPARE(m_prompts->messages, QStringList());
    QVERIFY(m_form->setPID(QString::fromStdString(m_pid), u"Editor"_s));
}

TQuestion* EditorServerTest::select(int number) {
    for (QTreeWidgetItem* n : list().tree()->preOrder()) {
        if (QListTree::itemOf(n)->Qnumber == number) {
            list().tree()->selectNode(n);
            return m_form->CQ();
        }
    }
    return nullptr;
}

TQuestion* EditorServerTest::append(int kind) {
    list().appendItem(kind);
    return m_form->CQ();
}

QString EditorServerTest::shape() const {
    return QString::fromStdString(Workspace::shape(*m_form->Qnnr()));
}

int EditorServerTest::selectedNumber() const {
    const TQuestion* q = QListTree::itemOf(list().selectedNode());
    // This returns 0 when no node is selected or the node carries no question.
    return q ? q->Qnumber : 0;
}

void EditorServerTest::type(const QString& edit, const QString& text) const {
    auto* e = find<QLineEdit>(edit);
    // QLineEdit::setText does not emit editingFinished, so it is emitted by hand to end the edit
    // as leaving the field would.
    e->setText(text);
    Q_EMIT e->editingFinished();
}

// --- the round trip -----------------------------------------------------------------

void EditorServerTest::builtQuestionnaireComesBackWhole() {
    openProject({});
    TfrQHead* head = editor().head();

    // A multiple choice with everything the panels offer.
    TQuestion* choice = append(2);
    // append adds an item of the given kind and returns the question the window then holds as
    // current, so the widgets used below edit that new item.
    QVERIFY(choice);
    type(u"tiedQName"_s, u"BRAND"_s);
    type(u"tiedQTitle"_s, u"Brand awareness"_s);
    type(u"tiedAskIf"_s, u"#9=1"_s);
    head->textMemo()->setPlainText(u"Which brands do you know?\nTick all."_s);
    tick(u"ticbRequired"_s);
    tick(u"ticbMultiSelect"_s);
    type(u"tiedMin"_s, u"1"_s);
    type(u"tiedMax"_s, u"2"_s);
    type(u"tiedStep"_s, u"3"_s);
    tick(u"ticbOwS"_s);
    type(u"tiedowsText"_s, u"Other brand"_s);
    tick(u"ticbDK"_s);
    type(u"tiedDKText"_s, u"Not sure"_s);
    tick(u"ticbRandC"_s);
    TfrGrids* g = editor().grids();
    // Pasted lines like "1) Brand A" end up stored as "1=Brand A" joined by CRLF, as the check on
    // getRCodesText below shows.
    g->cfEditor()->paste(u"1) Brand A\n2) Brand B\n3) Brand C"_s);
    g->validations()->setCellText(0, 0, u"count(#@)<3"_s);
    g->validations()->setCellText(0, 1, u"At most two"_s);
    g->etcsMemo()->setPlainText(u"extra one\nextra two"_s);
    g->validCodesEdit()->setText(u"#9=1;;#9=2"_s);
    Q_EMIT g->validCodesEdit()->editingFinished();

    // A vertical grid: elements and choices, randomised elements.
    TQuestion* grid = append(16);
    // choose() returns false when the subtype is not offered for this kind. Subtype 17 is checked
    // after the reopen as well.
    QVERIFY(editor().options()->subTypeGroup()->choose(17));
    g = editor().grids();
    g->cfEditor()->paste(u"1 Taste\n2 Price"_s);
    // On this grid, the same check box sets RandB and leaves RandC clear, as the model check below
    // asserts. The choice above got RandC from it.
    tick(u"ticbRandC"_s);
    // Tab 0 holds the elements, which become the battery ("1=Taste\r\n2=Price"), and tab 1 holds
    // the choices, which become the codes.
    g->tabs()->setCurrentIndex(1);
    g->cfEditor()->paste(u"1 Good\n2 Bad"_s);
    tick(u"ticbOwoS"_s);

    // A constant sum over a battery.
    TQuestion* sum = append(4);
    QVERIFY(editor().options()->subTypeGroup()->choose(6));
    // For the constant sum, tiedStep is stored as the option ConstantSum=100. On the choice, the
    // same field was stored as ColumnNumber=3.
    type(u"tiedStep"_s, u"100"_s);
    tick(u"ticbShowSum"_s);
    type(u"tiedResidualCode"_s, u"99"_s);
    type(u"tiedPreText"_s, u"€"_s);
    type(u"tiedPostText"_s, u"per week"_s);
    editor().grids()->cfEditor()->paste(u"1 Food\n2 Rent\n99 Rest"_s);

    // A slide scale with its points and statements.
    TQuestion* scale = append(9);
    QVERIFY(editor().options()->subTypeGroup()->choose(11));
    // On the slide scale, ticbShowSum sets ShowScaleValue rather than ShowSum, as asserted below.
    tick(u"ticbShowSum"_s);
    tick(u"ticbBipolar"_s);
    type(u"tiedMin"_s, u"0"_s);
    type(u"tiedMax"_s, u"10"_s);
    g = editor().grids();
    g->cfEditor()->paste(u"1 Modern\n2 Friendly"_s);
    g->tabs()->setCurrentIndex(1);
    g->cfEditor()->paste(u"0 Not at all\n10 Completely"_s);

    // A loop over a battery, a skip and a variable.
    TQuestion* loop = append(23);
    editor().grids()->cfEditor()->paste(u"1 Coke\n2 Pepsi"_s);
    TQuestion* skip = append(21);
    TfrGrid* rules = editor().controls()->grid();
    // The first argument becomes the rule's code and the fourth its text, giving "12=to the end"
    // in the codes. The condition goes to the valid codes ("#1=3").
    rules->appendRule(u"12"_s, u"#1=3"_s, QString(), u"to the end"_s);
    TQuestion* variable = append(18);
    rules = editor().controls()->grid();
    rules->appendRule(u"1"_s, u"#3<30"_s, QString(), u"Young"_s);
    // Two rules give the codes "1=Young\r\n2=Older" and the conditions "#3<30;#3>=30", joined with
    // ';' in rule order.
    rules->appendRule(u"2"_s, u"#3>=30"_s, QString(), u"Older"_s);
    // A user-defined form with an option of one of its fields.
    TQuestion* form = append(19);
    editor().grids()->cfEditor()->paste(u"1 Name\n2 Email"_s);
    // Row 1 is the second field, Email, so the InputType option lands on code item 1 of the form's
    // battery.
    editor().grids()->cfEditor()->setCurrentRow(1);
    editor().options()->codeOptionsGrid()->editValue(u"InputType"_s, u"itEmail"_s);

    // F3 saves and uploads. Exactly one message, naming the project, is expected.
    QTest::keyClick(m_form.get(), Qt::Key_F3);
    QCOMPARE(m_prompts->messages,
             QStringList{u"Questionnaire "_s + fromStd(m_pid) + u" uploaded"_s});
    m_prompts->reset();

    // What the editor wrote, seen in the model.
    QCOMPARE(choice->QName(), std::string("BRAND"));
    // The line break typed as "\n" is stored as "\r\n".
    QCOMPARE(fromStd(choice->getQText()), u"Which brands do you know?\r\nTick all."_s);
    QCOMPARE(choice->Flags &
                 (flag::Required | flag::MultiSelect | flag::OwS | flag::DK | flag::RandC),
             flag::Required | flag::MultiSelect | flag::OwS | flag::DK | flag::RandC);
    // Options is searched for each "Name=value" entry as a substring, so the order of entries does
    // not matter.
    for (const char* option : {"Title=Brand awareness", "AskIf=#9=1", "MinValue=1", "MaxValue=2",
                               "ColumnNumber=3", "OwSText=Other brand", "DKText=Not sure"})
        QVERIFY2(choice->Options.indexOf(option) >= 0, option);
    QCOMPARE(choice->getRCodesText(), std::string("1=Brand A\r\n2=Brand B\r\n3=Brand C"));
    QCOMPARE(choice->getValidationDefs(), std::string("count(#@)<3\\At most two"));
    QCOMPARE(choice->ETCS.text(), std::string("extra one\r\nextra two"));
    QCOMPARE(choice->getValidCDText(), std::string("#9=1;;#9=2"));
    QCOMPARE(grid->getIntOptionValue(opSubType), 17);
    QVERIFY(grid->getFlag(flag::RandB) && grid->getFlag(flag::OwoS) && !grid->getFlag(flag::RandC));
    QCOMPARE(grid->getBatteryText(), std::string("1=Taste\r\n2=Price"));
    QCOMPARE(grid->getRCodesText(), std::string("1=Good\r\n2=Bad"));
    QCOMPARE(sum->getIntOptionValue(opSubType), 6);
    QCOMPARE(sum->getOptions("ConstantSum"), std::string("100"));
    QCOMPARE(sum->getOptions("ResidualCode"), std::string("99"));
    QVERIFY(sum->getFlag(flag::ShowSum));
    QVERIFY(scale->getFlag(flag::ShowScaleValue) && scale->getFlag(flag::BipolarScale));
    QCOMPARE(scale->getRCodesText(), std::string("0=Not at all\r\n10=Completely"));
    QCOMPARE(loop->getBatteryText(), std::string("1=Coke\r\n2=Pepsi"));
    QCOMPARE(skip->getRCodesText(), std::string("12=to the end"));
    QCOMPARE(skip->getValidCDText(), std::string("#1=3"));
    QCOMPARE(variable->getRCodesText(), std::string("1=Young\r\n2=Older"));
    QCOMPARE(variable->getValidCDText(), std::string("#3<30;#3>=30"));
    QCOMPARE(form->batteryInUse()->codeItem(1)->inputType(), itEmail);
    const QStringList built = describe(*m_form->Qnnr());
    const QString builtShape = shape();
    // Only numbers are kept across the reopen. The item pointers belong to the questionnaire that
    // was open before.
    const int variableNumber = variable->Qnumber, gridNumber = grid->Qnumber;

    reopen();
    QCOMPARE(shape(), builtShape);
    const QStringList back = describe(*m_form->Qnnr());
    // The loop runs to the longer list, so a missing or extra item shows up as a mismatch against
    // the empty string that value() returns.
    for (int i = 0; i < std::max(built.size(), back.size()); ++i)
        QCOMPARE(back.value(i), built.value(i));
    // And the editor shows it again.
    select(variableNumber);
    QCOMPARE(editor().controls()->grid()->cell(1, TfrGrid::ConditionColumn), u"#3>=30"_s);
    select(gridNumber);
    QCOMPARE(editor().options()->subTypeGroup()->value(), 17);
    QVERIFY(find<QCheckBox>(u"ticbRandC"_s)->isChecked());
}

// --- undo and redo -------------------------------------------------------------------

void EditorServerTest::undoAndRedoTreeOperationsAndEdits() {
    // Each spec gives a number, a kind and a text. shape() lists number:kind per item in tree
    // order, so this project starts as "1:2 2:2 3:4 4:2".
    openProject({{1, 2, "First"}, {2, 2, "Second"}, {3, 4, "Third"}, {4, 2, "Fourth"}});
    QCOMPARE(action(u"mniUndo"_s)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    QCOMPARE(action(u"mniRedo"_s)->shortcuts(),
             (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                                  QKeySequence(Qt::CTRL | Qt::Key_Y)}));
    QVERIFY(!action(u"mniUndo"_s)->isEnabled());
    const QString start = shape();

    // A property edit, undone while the item is still being edited.
    select(2);
    type(u"tiedQName"_s, u"AGE"_s);
    tick(u"ticbRequired"_s);
    // One undo reverts both the name and the Required flag, since both were made while item 2
    // stayed selected. The editor's fields are refreshed to match. One redo brings both back.
    action(u"mniUndo"_s)->trigger();
    TQuestion* second = m_form->CQ();
    QCOMPARE(second->Qnumber, 2);
    QCOMPARE(second->QName(), std::string());
    QVERIFY(!second->getFlag(flag::Required));
    QCOMPARE(editor().head()->nameEdit()->text(), QString());
    action(u"mniRedo"_s)->trigger();
    QCOMPARE(m_form->CQ()->QName(), std::string("AGE"));
    QVERIFY(m_form->CQ()->getFlag(flag::Required));
    QVERIFY(find<QCheckBox>(u"ticbRequired"_s)->isChecked());

    // A delete: the item comes back at its place, selected.
    select(3);
    // Deleting asks for confirmation, and this Yes answers it.
    m_prompts->answer(Answer::Yes);
    list().deleteItem();
    QCOMPARE(shape(), u"1:2 2:2 4:2"_s);
    action(u"mniUndo"_s)->trigger();
    QCOMPARE(shape(), start);
    QCOMPARE(selectedNumber(), 3);
    QCOMPARE(m_form->CQ()->Qnumber, 3);
    QCOMPARE(fromStd(m_form->CQ()->getQText()), u"Third"_s);
    action(u"mniRedo"_s)->trigger();
    QCOMPARE(shape(), u"1:2 2:2 4:2"_s);

    // A move: the order comes back, the moved item stays selected.
    select(4);
    // Moving 4 up swaps it with 2. After the undo, 4 is still the selected item.
    list().moveUp();
    QCOMPARE(shape(), u"1:2 4:2 2:2"_s);
    action(u"mniUndo"_s)->trigger();
    QCOMPARE(shape(), u"1:2 2:2 4:2"_s);
    QCOMPARE(selectedNumber(), 4);

    // A renumber: the old numbers and frame ids come back, and the same
    // item is selected under its old number.
    select(1);
    // The paste creates frame 1 for item 1 and is itself an undo step, which the two undos below
    // rely on.
    editor().grids()->cfEditor()->paste(u"1 Yes\n2 No"_s);
    select(4);
    list().renumber();
    // Renumbering closes the gap, so item 4 becomes 3, and the head's number label follows.
    QCOMPARE(shape(), u"1:2 2:2 3:2"_s);
    QCOMPARE(m_form->CQ()->Qnumber, 3);
    QCOMPARE(editor().head()->numberLabel()->text(), u"3"_s);
    action(u"mniUndo"_s)->trigger();
    QCOMPARE(shape(), u"1:2 2:2 4:2"_s);
    QCOMPARE(selectedNumber(), 4);
    QCOMPARE(fromStd(m_form->CQ()->getQText()), u"Fourth"_s);
    QVERIFY(m_form->Qnnr()->frames.find(1));
    action(u"mniRedo"_s)->trigger();
    QCOMPARE(shape(), u"1:2 2:2 3:2"_s);
    QCOMPARE(fromStd(m_form->CQ()->getQText()), u"Fourth"_s);
    // Back before the renumber and the frame; the next save carries it.
    action(u"mniUndo"_s)->trigger();
    action(u"mniUndo"_s)->trigger();
    QVERIFY(!m_form->Qnnr()->frames.find(1) || m_form->Qnnr()->frames.find(1)->empty());
    QTest::keyClick(m_form.get(), Qt::Key_F3);
    m_prompts->reset();
    std::unique_ptr<TQuestionnaire> stored = m_ws.fetch(m_pid);
    QCOMPARE(QString::fromStdString(Workspace::shape(*stored)), u"1:2 2:2 4:2"_s);
    QCOMPARE(stored->findNumber(2)->QName(), std::string("AGE"));

    // Closing the project empties the history.
    QVERIFY(action(u"mniUndo"_s)->isEnabled());
    m_prompts->answer(Answer::No);
    QVERIFY(m_form->setPID(QString()));
    QVERIFY(!action(u"mniUndo"_s)->isEnabled());
    QVERIFY(!action(u"mniRedo"_s)->isEnabled());
    QVERIFY(m_form->setPID(QString::fromStdString(m_pid), u"Editor"_s));
    QVERIFY(!action(u"mniUndo"_s)->isEnabled());
}

// --- a duplicated code ------------------------------------------------------------------

void EditorServerTest::duplicatedCodeHoldsTheSelection() {
    // A choice gets codes 1 and 2. Adding a second code 1 makes its frame impossible to write
    // back.
    openProject({{1, 2, "Choice"}, {2, 1, "Text"}});
    select(1);
    TCFEditor* codes = editor().grids()->cfEditor();
    codes->paste(u"1 Yes\n2 No"_s);
    codes->addCode(u"1"_s, u"Again"_s);
    // Selecting item 2 is refused: the selection and the current item stay on 1, and the duplicate
    // is reported once.
    QCOMPARE(select(2)->Qnumber, 1);
    QCOMPARE(selectedNumber(), 1);
    QCOMPARE(m_prompts->messages, QStringList{u"Code 1 is duplicated"_s});
    m_prompts->reset();
    // Nothing is sent while the item cannot be written back.
    QVERIFY(!m_form->SaveQnnr(true));
    QCOMPARE(m_prompts->messages, QStringList{u"Code 1 is duplicated"_s});
    m_prompts->reset();
    // Row 2 is the added duplicate. Once it is deleted, item 2 can be selected and item 1 keeps
    // "1=Yes\r\n2=No".
    codes->setCurrentRow(2);
    codes->deleteRow();
    QCOMPARE(select(2)->Qnumber, 2);
    QCOMPARE(m_form->Qnnr()->findNumber(1)->getRCodesText(), std::string("1=Yes\r\n2=No"));
}

// --- the code-frame buttons --------------------------------------------------------------

void EditorServerTest::copyAndSyncCodeFrames() {
    openProject({{1, 2, "Source"}, {2, 2, "Target"}});
    select(1);
    editor().grids()->cfEditor()->paste(u"1 Yes\n2 No"_s);
    TQuestion* target = select(2);
    QTreeWidget* frames = list().codeTree();
    // Top-level nodes carry their frame id in the user role of column 0, and their children are
    // the frame's codes.
    auto frameNode = [frames](int id) -> QTreeWidgetItem* {
        for (int i = 0; i < frames->topLevelItemCount(); ++i)
            if (frames->topLevelItem(i)->data(0, Qt::UserRole).toInt() == id)
                return frames->topLevelItem(i);
        return nullptr;
    };
    QVERIFY(frameNode(1));
    QCOMPARE(frameNode(1)->childCount(), 2);

    // Only a frame itself can be copied or linked.
    frames->setCurrentItem(frameNode(1)->child(0));
    list().codeSyncButton()->click();
    list().codeCopyButton()->click();
    QCOMPARE(m_prompts->messages, QStringList(2, u"You have to select one top-level item"_s));
    m_prompts->reset();

    frames->setCurrentItem(frameNode(1));
    // Sync links item 2 to frame 1: SyncC becomes 1, and the code editor shows the two linked
    // codes but is disabled. The link field shows 1 and the unsync button is enabled.
    list().codeSyncButton()->click();
    QCOMPARE(target->SyncC, 1);
    TCFEditor* codes = editor().grids()->cfEditor();
    QVERIFY(!codes->isEnabled());
    QCOMPARE(codes->rowCount(), 2);
    QCOMPARE(find<QLineEdit>(u"tiedSyncQ"_s)->text(), u"1"_s);
    QVERIFY(find<QPushButton>(u"btnUnsync"_s)->isEnabled());

    // Copy, with frame 1 still current, gives item 2 its own frame 2 holding the same codes, so
    // SyncC becomes 2 and the editor is enabled again.
    list().codeCopyButton()->click();
    QCOMPARE(target->SyncC, 2);
    QVERIFY(codes->isEnabled());
    QCOMPARE(codes->lines(), (QStringList{u"1=Yes"_s, u"2=No"_s}));
    codes->setLines({u"1=Yes"_s, u"2=No"_s, u"3=Maybe"_s});
    // Leaving item 2 writes the edited lines to frame 2 only. Item 1 keeps its two codes, and
    // frame 2's node shows three.
    select(1);
    QCOMPARE(m_form->Qnnr()->findNumber(2)->getRCodesText(),
             std::string("1=Yes\r\n2=No\r\n3=Maybe"));
    QCOMPARE(m_form->Qnnr()->findNumber(1)->getRCodesText(), std::string("1=Yes\r\n2=No"));
    QCOMPARE(frameNode(2)->childCount(), 3);

    // Saved and reopened, the link and the copy hold.
    select(2);
    // Item 2 is linked to frame 1 again before the reopen. The reopened item keeps that link and
    // frame 1's codes, so the Yes given in reopen carried the change to the server.
    frames->setCurrentItem(frameNode(1));
    list().codeSyncButton()->click();
    reopen();
    TQuestion* reopened = m_form->Qnnr()->findNumber(2);
    QCOMPARE(reopened->GetSyncC(), 1);
    QCOMPARE(reopened->getRCodesText(), std::string("1=Yes\r\n2=No"));
}

int main(int argc, char** argv) {
    // The widgets need a QApplication. qExec runs the private slots as test functions, with init
    // and cleanup around each one.
    QApplication app(argc, argv);
    EditorServerTest t;
    return QTest::qExec(&t, argc, argv);
}

#include "editor_server_test.moc"
