// The main window against a real survey server: its menu, its three states,
// log-in and log-out, opening, saving, closing and copying a project, the
// test link and every way of closing the window.

#include "editor/qedit.h"
#include "editor/qlist.h"
#include "editor/qlist_tree.h"
#include "model/question.h"
#include "shell/login_dialog.h"
#include "shell/main_form.h"
#include "shell/program.h"
#include "shell/projects_dialog.h"
#include "testkit/recording_server.h"
#include "testkit/scripted_prompter.h"
#include "testkit/tree_shape.h"
#include "testkit/workspace.h"
#include "widgets/data_source.h"
#include "widgets/navigator.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

using namespace Qt::StringLiterals;
using namespace zerol;
using namespace zerol::test;

// Drives the main designer window through Qt Test against a workspace server started once, with
// one company signed up for all tests. init builds a new prompter, recording server and window for
// each test, fixes the test-key pieces and replaces openUrl and terminate with lambdas that only
// record, so links and program exit are observed, not performed. Dialogs the window opens are
// answered by callbacks queued on the prompter with onDialog, and its questions by answers queued
// with answer. cleanup closes any project still open, answering No, then requires that nothing
// unexpected was prompted and that every queued answer was used. logIn and openProject reach their
// dialogs through F9 and F8, as a user does.
class MainFormTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void menuIsAsDesigned_data();
    void menuIsAsDesigned();
    void separatorsStandWhereDesigned();
    void startsLoggedOut();
    void f9LogsInThenOut();
    void cancelledLogInShowsItsMessage();
    void companyIdIsTrimmedButShownAsGiven();
    void projectCommandsWaitForAProject();
    void emptyProjectListOpensNothing();
    void buildSaveCloseAndReopen();
    void f9WithAProjectAsksToSave();
    void testLinkCarriesTheKeyCode();
    void testKeyCodePieces_data();
    void testKeyCodePieces();
    void windowClosePaths_data();
    void windowClosePaths();
    void exitAsksOnlyToSave();
    void copyProjectBringsTheSourceQuestionnaire();
    void optionBoxesFollowTheProject();
    void selectionBecomesTheCurrentItem();

private:
    void logIn();
    // Opens pid through New/Open (F8).
    void openProject(const std::string& pid);
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier);
    QAction* action(const QString& name) const;
    QString treeShape() const;

    Workspace m_ws;
    // The company signed up in initTestCase; logIn enters it into the dialog.
    std::string m_company;
    std::shared_ptr<RecordingServer> m_server;
    std::unique_ptr<ScriptedPrompter> m_prompts;
    std::unique_ptr<TfQEdit> m_form;
    // Every URL the window asked openUrl to show, in order.
    QStringList m_opened;
    // How often the window called terminate.
    int m_terminated = 0;
};

void MainFormTest::initTestCase() {
    QVERIFY2(m_ws.start(), qPrintable(m_ws.error()));
    m_company = Workspace::freshCompany("MAIN");
    QVERIFY2(m_ws.signUp(m_company, "ann@example.com", "secret"), qPrintable(m_ws.error()));
}

void MainFormTest::init() {
    m_prompts = std::make_unique<ScriptedPrompter>();
    m_server = std::make_shared<RecordingServer>(m_ws.module);
    m_form = std::make_unique<TfQEdit>();
    // Fixed pieces, so testLinkCarriesTheKeyCode can build the expected key code from the same
    // values.
    m_form->setTestKeyPieces(u"TEST-"_s, u"T"_s);
    m_form->openUrl = [this](const QString& url) { m_opened << url; };
    m_form->terminate = [this] { ++m_terminated; };
    m_form->SetServer(m_server);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    // The window must be active for the function-key shortcuts sent by key to reach its actions.
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    // Cleared after the window is up, so nothing recorded while it came up counts, and nothing is
    // carried over from an earlier test.
    m_opened.clear();
    m_terminated = 0;
}

void MainFormTest::cleanup() {
    // A project left open is closed through setPID with an empty id; its save question gets the
    // queued No, so nothing is uploaded and allAnswered still holds.
    if (m_form && !m_form->projectId().isEmpty()) {
        m_prompts->answer(Answer::No);
        m_form->setPID(QString());
    }
    m_form.reset();
    QVERIFY2(m_prompts->unexpected.isEmpty(), qPrintable(m_prompts->unexpected.join(u"; "_s)));
    // Fails when a test queued an answer that the window never asked for.
    QVERIFY(m_prompts->allAnswered());
    m_prompts.reset();
}

void MainFormTest::key(Qt::Key k, Qt::KeyboardModifiers m) {
    QTest::keyClick(m_form.get(), k, m);
}

QAction* MainFormTest::action(const QString& name) const {
    // Finds the action by object name; nullptr when there is none, which menuIsAsDesigned checks.
    return m_form->findChild<QAction*>(name);
}

QString MainFormTest::treeShape() const {
    // The question list's tree as text, in the "number:kind(children)" form compared in the tests.
    return test::treeShape(*m_form->questionList()->tree());
}

void MainFormTest::logIn() {
    // The queued callback fills the log-in dialog and returns its result as the dialog's outcome;
    // F9 then opens the dialog, and the comparison fails the calling test when no log-in took
    // place.
    m_prompts->onDialog([this](QDialog& d) {
        auto& dialog = dynamic_cast<TfLogIn&>(d);
        dialog.setUID(QString::fromStdString(m_company));
        dialog.setIVID(u"ann@example.com"_s);
        dialog.passwordEdit()->setText(u"secret"_s);
        dialog.okClicked();
        return dialog.result();
    });
    key(Qt::Key_F9);
    QCOMPARE(m_form->companyId(), QString::fromStdString(m_company));
}

void MainFormTest::openProject(const std::string& pid) {
    // The callback moves the projects dialog to the row with this pid and presses OK; it returns
    // Rejected when the row is missing, so the comparison below fails. The pid must be numeric for
    // std::stoi.
    m_prompts->onDialog([pid](QDialog& d) {
        auto& dialog = dynamic_cast<TProjects&>(d);
        if (!dialog.projects().locate("pid", {Value(std::stoi(pid))}))
            return int(QDialog::Rejected);
        dialog.dataSource()->refresh();
        dialog.okClicked();
        return dialog.result();
    });
    key(Qt::Key_F8);
    QCOMPARE(m_form->projectId(), QString::fromStdString(pid));
}

// --- the menu and the states ------------------------------------------------

void MainFormTest::menuIsAsDesigned_data() {
    // Fifteen rows of object name, caption and shortcut; an empty QKeySequence means the action
    // has no shortcut.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::newRow("questionnaire") << u"mniQnnr"_s << u"Questionnaire"_s << QKeySequence();
    QTest::newRow("open") << u"mniOpenQnnr"_s << u"New/Open (F8)"_s << QKeySequence(Qt::Key_F8);
    QTest::newRow("copy") << u"mniCopyProject"_s << u"Copy Project"_s << QKeySequence();
    QTest::newRow("save") << u"mniSaveQnnr"_s << u"Save (F3)"_s << QKeySequence(Qt::Key_F3);
    QTest::newRow("close") << u"mniCloseQnnr"_s << u"Close (F4)"_s << QKeySequence(Qt::Key_F4);
    QTest::newRow("print") << u"mniPrintQnnr"_s << u"Print"_s << QKeySequence(Qt::CTRL | Qt::Key_P);
    QTest::newRow("exit") << u"mniExit"_s << u"Exit"_s << QKeySequence();
    QTest::newRow("fieldwork") << u"mniSolicitors"_s << u"Data collection"_s << QKeySequence();
    QTest::newRow("data") << u"mniData"_s << u"Data Management"_s << QKeySequence();
    QTest::newRow("coding") << u"mniOpenCoding"_s << u"Open Coding"_s << QKeySequence();
    QTest::newRow("frequencies") << u"mniFreq"_s << u"View Frequencies"_s << QKeySequence();
    QTest::newRow("export") << u"mniExportData2"_s << u"Export Data"_s << QKeySequence();
    QTest::newRow("options") << u"mniProjectOption"_s << u"Project Options"_s << QKeySequence();
    QTest::newRow("preview") << u"mniPreview"_s << u"Preview (F5)"_s << QKeySequence(Qt::Key_F5);
    QTest::newRow("log in") << u"mniLogIn"_s << u"LogIn (F9)"_s << QKeySequence(Qt::Key_F9);
}

void MainFormTest::menuIsAsDesigned() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QKeySequence, shortcut);
    QAction* a = action(name);
    QVERIFY2(a, qPrintable(name));
    QCOMPARE(a->text(), caption);
    QCOMPARE(a->shortcut(), shortcut);
}

void MainFormTest::separatorsStandWhereDesigned() {
    // Lists a menu's actions by object name, with "-" for each separator, so order and separator
    // places are compared at once.
    auto names = [](QMenu* menu) {
        QStringList s;
        for (QAction* a : menu->actions())
            s << (a->isSeparator() ? u"-"_s : a->objectName());
        return s;
    };
    QCOMPARE(names(action(u"mniQnnr"_s)->menu()),
             (QStringList{u"mniOpenQnnr"_s, u"-"_s, u"mniCopyProject"_s, u"mniSaveQnnr"_s,
                          u"mniCloseQnnr"_s, u"-"_s, u"mniPrintQnnr"_s, u"-"_s, u"mniExit"_s}));
    QCOMPARE(names(action(u"mniData"_s)->menu()),
             (QStringList{u"mniOpenCoding"_s, u"-"_s, u"mniFreq"_s, u"mniExportData2"_s}));
    // Preview and log-in stand on the right.
    auto* right = qobject_cast<QMenuBar*>(m_form->menuBar()->cornerWidget(Qt::TopRightCorner));
    QVERIFY(right);
    QCOMPARE(right->actions(), (QList<QAction*>{action(u"mniPreview"_s), action(u"mniLogIn"_s)}));
}

void MainFormTest::startsLoggedOut() {
    // Logged out: the default title, the page control disabled on its Qdef page with the tab bar
    // hidden, four menus disabled and only log-in enabled.
    QCOMPARE(m_form->windowTitle(), u"Zerol Questionnaire Designer"_s);
    auto* pages = m_form->findChild<QTabWidget*>(u"pgcQEditMain"_s);
    QVERIFY(!pages->tabBar()->isVisible());
    QVERIFY(!pages->isEnabled());
    QCOMPARE(pages->currentWidget()->objectName(), u"tsQEditQdef"_s);
    for (const QString& name : {u"mniQnnr"_s, u"mniSolicitors"_s, u"mniData"_s, u"mniPreview"_s})
        QVERIFY2(!action(name)->isEnabled(), qPrintable(name));
    QVERIFY(action(u"mniLogIn"_s)->isEnabled());
}

void MainFormTest::f9LogsInThenOut() {
    // Logged in, the log-in action shows the company id followed by " log out (F9)"; the
    // Questionnaire menu opens, but Preview stays off without a project. With no project open, the
    // second F9 logs out without any question.
    logIn();
    QCOMPARE(action(u"mniLogIn"_s)->text(), QString::fromStdString(m_company) + u" log out (F9)"_s);
    QVERIFY(action(u"mniQnnr"_s)->isEnabled());
    QVERIFY(!action(u"mniPreview"_s)->isEnabled());
    key(Qt::Key_F9);
    QCOMPARE(m_form->companyId(), QString());
    QCOMPARE(action(u"mniLogIn"_s)->text(), u"Log In (F9)"_s);
    QVERIFY(!action(u"mniQnnr"_s)->isEnabled());
    QVERIFY(m_prompts->questions.isEmpty());
}

void MainFormTest::cancelledLogInShowsItsMessage() {
    // A rejected log-in dialog makes the window report "Login cancelled" and stay logged out.
    m_prompts->onDialog([](QDialog& d) {
        d.reject();
        return d.result();
    });
    key(Qt::Key_F9);
    QCOMPARE(m_prompts->messages, QStringList{u"Login cancelled"_s});
    QCOMPARE(m_form->companyId(), QString());
}

void MainFormTest::companyIdIsTrimmedButShownAsGiven() {
    // companyId trims "  ACME\t" to "ACME" while the caption keeps the raw text; "ACME " trims to
    // the same id, so the second call leaves the caption from the first.
    m_form->setUID(u"  ACME\t"_s);
    QCOMPARE(m_form->companyId(), u"ACME"_s);
    QCOMPARE(action(u"mniLogIn"_s)->text(), u"  ACME\t log out (F9)"_s);
    m_form->setUID(u"ACME "_s); // the same company: nothing changes
    QCOMPARE(action(u"mniLogIn"_s)->text(), u"  ACME\t log out (F9)"_s);
}

void MainFormTest::projectCommandsWaitForAProject() {
    // Logged out, F8 opens no dialog; otherwise the prompter's log would hold two entries below.
    // Logged in without a project, save, close, preview, options and copy make no server call,
    // open no dialog or URL and leave the Qdef page showing.
    key(Qt::Key_F8); // logged out: no dialog
    logIn();
    m_server->calls.clear();
    key(Qt::Key_F3);
    key(Qt::Key_F4);
    key(Qt::Key_F5);
    action(u"mniProjectOption"_s)->trigger();
    action(u"mniCopyProject"_s)->trigger();
    QVERIFY(m_server->calls.isEmpty());
    QVERIFY(m_prompts->log.size() == 1); // the log-in dialog only
    QVERIFY(m_opened.isEmpty());
    QCOMPARE(m_form->findChild<QTabWidget*>(u"pgcQEditMain"_s)->currentWidget()->objectName(),
             u"tsQEditQdef"_s);
}

void MainFormTest::emptyProjectListOpensNothing() {
    // A freshly signed-up company has no projects. setUID sets it without the log-in dialog, and
    // OK on the empty list opens nothing, keeps Preview disabled and shows no message.
    const std::string fresh = Workspace::freshCompany("EMPTY");
    QVERIFY2(m_ws.signUp(fresh), qPrintable(m_ws.error()));
    m_form->setUID(QString::fromStdString(fresh));
    m_prompts->onDialog([](QDialog& d) {
        auto& dialog = dynamic_cast<TProjects&>(d);
        dialog.okClicked();
        return dialog.result();
    });
    key(Qt::Key_F8);
    QCOMPARE(m_form->projectId(), QString());
    QVERIFY(!action(u"mniPreview"_s)->isEnabled());
    QVERIFY(m_prompts->messages.isEmpty());
}

// --- a questionnaire from start to end -------------------------------------

void MainFormTest::buildSaveCloseAndReopen() {
    // The callback queues the typed title before Insert and the Yes before the two OK presses; the
    // only question asked is "Save changes?".
    logIn();
    // A new project through the dialog: its title, the confirmation, OK twice.
    m_prompts->onDialog([this](QDialog& d) {
        auto& dialog = dynamic_cast<TProjects&>(d);
        m_prompts->type(u"Everything"_s);
        dialog.navigator()->press(DbNavigator::Button::Insert);
        m_prompts->answer(Answer::Yes);
        dialog.okClicked();
        dialog.okClicked();
        return dialog.result();
    });
    key(Qt::Key_F8);
    QCOMPARE(m_prompts->questions, QStringList{u"Save changes?"_s});
    m_prompts->questions.clear();
    // A new project gets a positive id and the title "<pid>: <title>", and the project menus and
    // pages become enabled.
    const QString pid = m_form->projectId();
    QVERIFY(pid.toInt() > 0);
    QCOMPARE(m_form->windowTitle(), pid + u": Everything"_s);
    for (const QString& name : {u"mniSolicitors"_s, u"mniData"_s, u"mniPreview"_s})
        QVERIFY(action(name)->isEnabled());
    QVERIFY(m_form->findChild<QTabWidget*>(u"pgcQEditMain"_s)->isEnabled());

    // Every type button appends its kind; blocks come with their ends.
    const QStringList buttons = {
        u"tbPage"_s,     u"tbIf"_s,     u"tbLoop"_s,    u"tbJump"_s, u"tbVariable"_s, u"tbQuota"_s,
        u"tbAdvanced"_s, u"tbNull"_s,   u"tbGrid"_s,    u"tbRank"_s, u"tbOpenText"_s, u"tbScale"_s,
        u"tbNumeric"_s,  u"tbChoice"_s, u"tbDisplay"_s, u"tbUdf"_s,  u"tbSection"_s};
    // Clicks all seventeen buttons in the order listed, each appending at the end of the tree.
    for (const QString& b : buttons) {
        auto* button = m_form->questionList()->findChild<QToolButton*>(b);
        QVERIFY2(button, qPrintable(b));
        button->click();
    }
    // Page, If and Loop each add a block with a nested kind-30 end, six items in all; the other
    // fourteen buttons add one item each, numbers 7 to 20, so twenty items, and the last appended,
    // number 20, is current.
    const QString built = u"1:26(2:30) 3:22(4:30) 5:23(6:30) 7:21 8:18 9:31 10:32 11:0 12:16 13:7 "
                          "14:5 15:9 16:4 17:2 18:1 19:19 20:28"_s;
    QCOMPARE(treeShape(), built);
    QCOMPARE(m_form->CQ()->Qnumber, 20);

    // F3 uploads the questionnaire and reports it by pid.
    key(Qt::Key_F3);
    QCOMPARE(m_prompts->messages, QStringList{u"Questionnaire "_s + pid + u" uploaded"_s});

    // The No answers the save question of F4: the project closes without a further upload, the
    // title and current item are reset, Preview is disabled and the server is told once to close
    // the project.
    m_prompts->answer(Answer::No);
    key(Qt::Key_F4);
    QCOMPARE(m_prompts->questions, QStringList{u"Save Questionnaire?"_s});
    QCOMPARE(m_form->projectId(), QString());
    QCOMPARE(m_form->windowTitle(), u"Zerol Questionnaire Designer"_s);
    QCOMPARE(m_form->CQ(), nullptr);
    QVERIFY(!action(u"mniPreview"_s)->isEnabled());
    QCOMPARE(m_server->count(u"CloseProjectOnServer"_s), 1);

    // Reopening gives the same shape as before the close, so the F3 upload stored every item.
    openProject(pid.toStdString());
    QCOMPARE(treeShape(), built);
    QCOMPARE(m_form->windowTitle(), pid + u": Everything"_s);
}

void MainFormTest::f9WithAProjectAsksToSave() {
    // A project holding one item; with it open, F9 asks to save, the Yes uploads once, and both
    // project and company are cleared.
    logIn();
    const std::string pid = m_ws.createProject(m_company, "F9");
    QVERIFY(m_ws.storeQuestionnaire(pid, {{1, 2}}));
    openProject(pid);
    m_server->calls.clear();
    m_prompts->answer(Answer::Yes);
    key(Qt::Key_F9);
    QCOMPARE(m_prompts->questions, QStringList{u"Save Questionnaire?"_s});
    QCOMPARE(m_server->count(u"UploadQDef"_s), 1);
    QCOMPARE(m_form->projectId(), QString());
    QCOMPARE(m_form->companyId(), QString());
}

void MainFormTest::testLinkCarriesTheKeyCode() {
    // F5 uploads the questionnaire once, then opens the server's URL with "/zr/zr02c?kc=" and the
    // key code built from the init pieces and the pid.
    logIn();
    const std::string pid = m_ws.createProject(m_company, "Link");
    openProject(pid);
    m_server->calls.clear();
    key(Qt::Key_F5);
    QCOMPARE(m_server->count(u"UploadQDef"_s), 1);
    const QString code = TfQEdit::testKeyCode(u"TEST-"_s, QString::fromStdString(pid), u"T"_s);
    QCOMPARE(m_opened, QStringList{m_ws.server.url() + u"/zr/zr02c?kc="_s + code});
}

void MainFormTest::testKeyCodePieces_data() {
    // The code is the first piece, then at most the last three characters of the pid, then the
    // second piece: "7" gives AB12C7Z and "12345" gives AB12C345Z.
    QTest::addColumn<QString>("pid");
    QTest::addColumn<QString>("code");
    QTest::newRow("one character") << u"7"_s << u"AB12C7Z"_s;
    QTest::newRow("three characters") << u"123"_s << u"AB12C123Z"_s;
    QTest::newRow("longer") << u"12345"_s << u"AB12C345Z"_s;
}

void MainFormTest::testKeyCodePieces() {
    QFETCH(QString, pid);
    QFETCH(QString, code);
    QCOMPARE(TfQEdit::testKeyCode(u"AB12C"_s, pid, u"Z"_s), code);
}

// --- closing ---------------------------------------------------------------

void MainFormTest::windowClosePaths_data() {
    // Without a project the question is "Close ZR Editor?" and No keeps the window open; with a
    // project it is "Save Questionnaire?": Cancel keeps it, No closes without an upload, Yes
    // uploads once.
    QTest::addColumn<bool>("project");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<int>("uploads");
    QTest::newRow("no project, No") << false << int(Answer::No) << false << 0;
    QTest::newRow("no project, Yes") << false << int(Answer::Yes) << true << 0;
    QTest::newRow("project, Cancel") << true << int(Answer::Cancel) << false << 0;
    QTest::newRow("project, No") << true << int(Answer::No) << true << 0;
    QTest::newRow("project, Yes") << true << int(Answer::Yes) << true << 1;
}

void MainFormTest::windowClosePaths() {
    QFETCH(bool, project);
    QFETCH(int, answer);
    QFETCH(bool, closed);
    QFETCH(int, uploads);
    logIn();
    if (project) openProject(m_ws.createProject(m_company, "Closing"));
    m_server->calls.clear();
    m_prompts->answer(Answer(answer));
    // close returns whether the window accepted closing.
    QCOMPARE(m_form->close(), closed);
    QCOMPARE(m_prompts->questions,
             QStringList{project ? u"Save Questionnaire?"_s : u"Close ZR Editor?"_s});
    QCOMPARE(m_form->isVisible(), !closed);
    QCOMPARE(m_server->count(u"UploadQDef"_s), uploads);
    // Only a project that was open and then closed with the window is closed on the server; a
    // closed window is also logged out.
    QCOMPARE(m_server->count(u"CloseProjectOnServer"_s), project && closed ? 1 : 0);
    QCOMPARE(m_form->projectId().isEmpty(), !project || closed);
    QCOMPARE(m_form->companyId().isEmpty(), closed);
}

void MainFormTest::exitAsksOnlyToSave() {
    // With a project open, Exit asks only the save question, never "Close ZR Editor?", then calls
    // terminate once and logs out.
    logIn();
    openProject(m_ws.createProject(m_company, "Exit"));
    m_prompts->answer(Answer::No);
    action(u"mniExit"_s)->trigger();
    QCOMPARE(m_prompts->questions, QStringList{u"Save Questionnaire?"_s});
    QCOMPARE(m_terminated, 1);
    QCOMPARE(m_form->companyId(), QString());
}

// --- copy, options, current item ---------------------------------------------

void MainFormTest::copyProjectBringsTheSourceQuestionnaire() {
    // The source holds four items, the third value of the first being its text; the target starts
    // empty. Copy Project's callback selects the source, and the target then holds the source's
    // tree under its own id and title: item 2 of kind 22 encloses items 3 and 4.
    logIn();
    const std::string source = m_ws.createProject(m_company, "Source");
    QVERIFY(m_ws.storeQuestionnaire(source, {{1, 2, "Copied?"}, {2, 22}, {3, 4}, {4, 30}}));
    const std::string target = m_ws.createProject(m_company, "Target");
    openProject(target);
    QCOMPARE(treeShape(), QString());
    m_prompts->onDialog([source](QDialog& d) {
        auto& dialog = dynamic_cast<TProjects&>(d);
        if (!dialog.projects().locate("pid", {Value(std::stoi(source))}))
            return int(QDialog::Rejected);
        dialog.okClicked();
        return dialog.result();
    });
    m_prompts->answer(Answer::No); // the open questionnaire is not saved over the copy
    action(u"mniCopyProject"_s)->trigger();
    QCOMPARE(m_prompts->questions, QStringList{u"Save Questionnaire?"_s});
    QCOMPARE(m_form->projectId(), QString::fromStdString(target));
    QCOMPARE(m_form->windowTitle(), QString::fromStdString(target) + u": Target"_s);
    QCOMPARE(treeShape(), u"1:2 2:22(3:4 4:30)"_s);
}

void MainFormTest::optionBoxesFollowTheProject() {
    // The ShowQName box is bound to the open project: a click sets the DisplayQName flag of its
    // defaults and the window's ShowQName property. After F4 the box is disabled, and a click on
    // it, enabled by hand, changes neither.
    logIn();
    openProject(m_ws.createProject(m_company, "Options"));
    auto* names = m_form->findChild<QCheckBox*>(u"ticbShowQName"_s);
    QVERIFY(names->isEnabled());
    QVERIFY(!names->isChecked());
    names->click();
    QVERIFY(m_form->Qnnr()->QnnrDefaults->getFlag(flag::DisplayQName));
    QVERIFY(m_form->property("ShowQName").toBool());
    m_prompts->answer(Answer::No);
    key(Qt::Key_F4);
    QVERIFY(!names->isEnabled());
    names->setEnabled(true);
    names->click(); // unbound: changes nothing and does not fail
    QVERIFY(!m_form->property("ShowQName").toBool());
}

void MainFormTest::selectionBecomesTheCurrentItem() {
    // After opening, the last stored item is current and the QT property equals the second value
    // of its spec, 4. Selecting the first tree node makes item 1 current, and the question editor
    // holds that same item.
    logIn();
    const std::string pid = m_ws.createProject(m_company, "Current");
    QVERIFY(m_ws.storeQuestionnaire(pid, {{1, 2}, {2, 4}}));
    openProject(pid);
    QCOMPARE(m_form->CQ()->Qnumber, 2);
    QCOMPARE(m_form->property("QT").toInt(), 4);
    QTreeWidget* tree = m_form->questionList()->tree();
    tree->setCurrentItem(tree->topLevelItem(0));
    QCOMPARE(m_form->CQ()->Qnumber, 1);
    QCOMPARE(m_form->questionEditor()->CQ(), m_form->CQ());
}

int main(int argc, char** argv) {
    // Runs before the QApplication exists, which is why this file has its own main instead of
    // QTEST_MAIN.
    prepareApplication();
    QApplication app(argc, argv);
    MainFormTest t;
    return QTest::qExec(&t, argc, argv);
}

#include "mainform_test.moc"
