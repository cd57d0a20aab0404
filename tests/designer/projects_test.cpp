// The project dialog against a real survey server: listing, creating with
// its confirmation, the release key, deleting, filtering and the
// selection-only mode.

#include "base/mem_table.h"
#include "shell/projects_dialog.h"
#include "testkit/recording_server.h"
#include "testkit/scripted_prompter.h"
#include "testkit/workspace.h"
#include "widgets/data_grid.h"
#include "widgets/data_source.h"
#include "widgets/navigator.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace zerol;
using namespace zerol::test;

// Drives the project dialog TProjects against the workspace's survey module, reached through a
// RecordingServer that logs each call by name and can be told to fail named calls. initTestCase
// signs up one fresh company and gives it two projects for the whole run. Before each test, init
// makes a new prompter and server and opens a new dialog. After each test, cleanup destroys the
// dialog and then requires that every scripted answer was used and that no prompt came unscripted.
// Tests check the dialog's dataset and grid, and confirm stored state by reading the project list
// straight from the module.
class ProjectsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void listsTheCompanysProjects();
    void newProjectIsStoredAfterItsConfirmation();
    void cancelledConfirmationSendsNothing();
    void cancelledTitlePromptInsertsNothing();
    void releaseKeyClearsTheOpenFlag();
    void deleteNeedsTheServersConfirmation_data();
    void deleteNeedsTheServersConfirmation();
    void hideInactiveFiltersInactiveRows();
    void blankCompanyLoadsNothing();
    void selectionOnlyModeChangesNothing();

private:
    void openDialog(const std::string& company);
    // Yields 0 when the project dataset is not active, so a dialog that loaded nothing compares as
    // an empty list.
    int rows() const {
        return m_dialog->projects().active() ? m_dialog->projects().recordCount() : 0;
    }
    bool hasProject(const std::string& pid);

    // Started once in initTestCase and shared by every test, so projects created or changed by one
    // test stay visible to the later ones.
    Workspace m_ws;
    std::string m_company;
    // Recreated in init and handed to the dialog, so its call log holds only the current test's
    // traffic.
    std::shared_ptr<RecordingServer> m_server;
    std::unique_ptr<ScriptedPrompter> m_prompts;
    std::unique_ptr<TProjects> m_dialog;
};

// Runs once before all tests; the two projects give listsTheCompanysProjects the two rows it needs
// at least.
void ProjectsTest::initTestCase() {
    QVERIFY2(m_ws.start(), qPrintable(m_ws.error()));
    m_company = Workspace::freshCompany("PROJ");
    QVERIFY2(m_ws.signUp(m_company), qPrintable(m_ws.error()));
    QVERIFY(!m_ws.createProject(m_company, "Brand tracking").empty());
    QVERIFY(!m_ws.createProject(m_company, "Ad test").empty());
}

void ProjectsTest::init() {
    // The prompter comes first so that any prompt the dialog raises while opening is already
    // scripted.
    m_prompts = std::make_unique<ScriptedPrompter>();
    m_server = std::make_shared<RecordingServer>(m_ws.module);
    openDialog(m_company);
}

void ProjectsTest::cleanup() {
    // The dialog goes first so that prompts raised while it closes are also checked below.
    m_dialog.reset();
    QVERIFY2(m_prompts->unexpected.isEmpty(), qPrintable(m_prompts->unexpected.join(u"; "_s)));
    QVERIFY(m_prompts->allAnswered());
    m_prompts.reset();
}

void ProjectsTest::openDialog(const std::string& company) {
    // Assigning a new dialog destroys the one opened before, which
    // deleteNeedsTheServersConfirmation and blankCompanyLoadsNothing rely on. A failed QVERIFY
    // here returns from this helper only, not from the calling test.
    m_dialog = std::make_unique<TProjects>();
    m_dialog->setServer(m_server);
    m_dialog->setCompanyId(QString::fromStdString(company));
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
}

bool ProjectsTest::hasProject(const std::string& pid) {
    // Reads a fresh list from the module rather than from the dialog, so it reports what the
    // server stored; std::stoi throws on a pid that is not a number.
    MemTable list;
    m_ws.module->GetProjectList(m_company, list);
    return list.locate("pid", {Value(std::stoi(pid))});
}

void ProjectsTest::listsTheCompanysProjects() {
    QVERIFY(rows() >= 2);
    // The last row is current, and the detail shows it.
    QCOMPARE(m_dialog->projects().recNo(), rows());
    // recNo counts from 1 and the grid row from 0: with two projects the last record is recNo 2
    // and grid row 1.
    QCOMPARE(m_dialog->grid()->currentIndex().row(), rows() - 1);
    m_dialog->grid()->setCurrentIndex(m_dialog->grid()->model()->index(0, 0));
    // After moving to the first grid row, the detail title carries the pid of that row.
    QCOMPARE(m_dialog->detail()->title(),
             u"Project Options - pid "_s + QString::number(m_dialog->selectedPid()));
    QVERIFY(m_dialog->grid()->hasFocus());
}

void ProjectsTest::newProjectIsStoredAfterItsConfirmation() {
    const int before = rows();
    // The typed title answers the input prompt that Insert raises; the record stays in insert
    // state until OK.
    m_prompts->type(u"Usage study"_s);
    m_dialog->navigator()->press(DbNavigator::Button::Insert);
    QCOMPARE(m_prompts->log,
             QStringList{u"input[Project title]: Please enter new project's title"_s});
    QVERIFY(m_dialog->dataSource()->inserting());
    QCOMPARE(m_dialog->getPTitle(), u"Usage study"_s);

    // Answers are queued before the action that asks for them and are used in order.
    m_prompts->answer(Answer::Yes);
    // The first OK posts the insert after its confirmation but leaves the dialog open; only the
    // second OK accepts, with the same pid and title.
    m_dialog->okClicked();
    QCOMPARE(m_prompts->log.last(), u"confirm[Project]: Save changes?"_s);
    QVERIFY(m_dialog->isVisible());
    const int pid = m_dialog->selectedPid();
    QVERIFY(pid > 0);
    QCOMPARE(rows(), before + 1);
    QVERIFY(hasProject(std::to_string(pid)));

    m_dialog->okClicked();
    QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
    QCOMPARE(m_dialog->selectedPid(), pid);
    QCOMPARE(m_dialog->getPTitle(), u"Usage study"_s);
}

void ProjectsTest::cancelledConfirmationSendsNothing() {
    const int before = rows();
    m_prompts->type(u"Never stored"_s);
    // The Insert key on the grid starts the same insert as the navigator button.
    QTest::keyClick(m_dialog->grid(), Qt::Key_Insert);
    m_prompts->answer(Answer::Cancel);
    m_dialog->okClicked();
    QVERIFY(!m_dialog->dataSource()->editing());
    QCOMPARE(rows(), before);
    // Cancel at "Save changes?" ends editing without the update call ever reaching the server.
    QVERIFY(!m_server->calls.contains(u"UpdateOrInsertRecord"_s));
    QVERIFY(m_dialog->isVisible());
}

void ProjectsTest::cancelledTitlePromptInsertsNothing() {
    const int before = rows();
    // Cancelling the title input means no insert state is entered and the grid shows no extra row.
    m_prompts->cancelPrompt();
    m_dialog->navigator()->press(DbNavigator::Button::Insert);
    QVERIFY(!m_dialog->dataSource()->editing());
    QCOMPARE(rows(), before);
    QCOMPARE(m_dialog->grid()->model()->rowCount(), before);
}

void ProjectsTest::releaseKeyClearsTheOpenFlag() {
    const std::string pid = std::to_string(m_dialog->selectedPid());
    m_prompts->answer(Answer::Yes);
    // Ctrl+Alt+F4 is the release key: after its own question, the server's Project_open field
    // reads "False".
    QTest::keyClick(m_dialog->grid(), Qt::Key_F4, Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(m_prompts->questions, QStringList{u"Close this project?"_s});
    MemTable list;
    m_ws.module->GetProjectList(m_company, list);
    QVERIFY(list.locate("pid", {Value(std::stoi(pid))}));
    QCOMPARE(list.field("Project_open").asString(), std::string("False"));

    // The next ordinary post asks the ordinary question again.
    m_prompts->answer(Answer::Yes);
    // Any posted field change raises the save question, which shows the release question did not
    // replace it.
    m_dialog->dataSource()->setFieldText(u"Client"_s, u"ACME Ltd"_s);
    m_dialog->dataSource()->post();
    QCOMPARE(m_prompts->questions.last(), u"Save changes?"_s);
}

void ProjectsTest::deleteNeedsTheServersConfirmation_data() {
    QTest::addColumn<bool>("serverAnswers");
    QTest::newRow("deleted") << true;
    QTest::newRow("server silent") << false;
}

void ProjectsTest::deleteNeedsTheServersConfirmation() {
    QFETCH(bool, serverAnswers);
    // Created after init's dialog loaded, so a second dialog is opened to list it; locate makes it
    // current before the delete.
    const std::string pid = m_ws.createProject(m_company, "to delete");
    openDialog(m_company);
    QVERIFY(m_dialog->projects().locate("pid", {Value(std::stoi(pid))}));
    m_dialog->dataSource()->refresh();
    // A failing delete call makes the server silent: the row stays, the project stays stored and a
    // message is shown.
    if (!serverAnswers) m_server->failing << u"DeleteARecord"_s;
    const int before = rows();
    m_prompts->answer(Answer::Yes);
    m_dialog->navigator()->press(DbNavigator::Button::Delete);
    QCOMPARE(m_prompts->questions, QStringList{u"Delete record?"_s});
    QCOMPARE(rows(), serverAnswers ? before - 1 : before);
    QCOMPARE(hasProject(pid), !serverAnswers);
    QCOMPARE(m_prompts->messages, serverAnswers
                                      ? QStringList()
                                      : QStringList{u"Server is not responding. Try Later."_s});
}

void ProjectsTest::hideInactiveFiltersInactiveRows() {
    // Mark the current project inactive through its check box.
    const int pid = m_dialog->selectedPid();
    // Only the current project is set inactive, so filtering removes exactly one row from the
    // count taken after the post.
    m_dialog->dataSource()->setFieldText(u"project_ACTIVE"_s, u"False"_s);
    m_prompts->answer(Answer::Yes);
    QVERIFY(m_dialog->dataSource()->post());
    const int all = rows();
    // Toggling the check box refilters both the dataset and the grid model; unchecking restores
    // the full count.
    m_dialog->hideInactive()->setChecked(true);
    QCOMPARE(rows(), all - 1);
    QVERIFY(!m_dialog->projects().locate("pid", {Value(pid)}));
    QCOMPARE(m_dialog->grid()->model()->rowCount(), all - 1);
    m_dialog->hideInactive()->setChecked(false);
    QCOMPARE(rows(), all);
}

void ProjectsTest::blankCompanyLoadsNothing() {
    // A fresh server drops the calls logged while init opened its dialog, so the check below sees
    // only this dialog's calls.
    m_server = std::make_shared<RecordingServer>(m_ws.module);
    // A company id of spaces counts as blank: nothing is requested, no pid is selected and OK
    // still accepts with pid 0.
    openDialog("   ");
    QVERIFY(m_server->calls.isEmpty());
    QCOMPARE(rows(), 0);
    QCOMPARE(m_dialog->selectedPid(), 0);
    m_dialog->okClicked();
    QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
    QCOMPARE(m_dialog->selectedPid(), 0);
}

void ProjectsTest::selectionOnlyModeChangesNothing() {
    m_dialog->setSelectionOnly(true);
    QCOMPARE(m_dialog->heading()->text(), u"Select Project to Copy Qnnr from"_s);
    QVERIFY(!m_dialog->detail()->isEnabled());
    QVERIFY(!m_dialog->navigator()->isEnabled());
    QVERIFY(!m_dialog->hideInactive()->isEnabled());
    const int before = rows();
    // Cleared after switching mode, so only the key presses and the cell edit below could add
    // calls.
    m_server->calls.clear();
    QTest::keyClick(m_dialog->grid(), Qt::Key_Insert);
    QTest::keyClick(m_dialog->grid(), Qt::Key_Delete, Qt::ControlModifier);
    QTest::keyClick(m_dialog->grid(), Qt::Key_F4, Qt::ControlModifier | Qt::AltModifier);
    // In selection-only mode the grid model refuses cell edits.
    QVERIFY(!m_dialog->grid()->model()->setData(m_dialog->grid()->model()->index(0, 1), u"x"_s));
    QVERIFY(!m_dialog->dataSource()->editing());
    QCOMPARE(rows(), before);
    QVERIFY(m_server->calls.isEmpty());
    m_dialog->grid()->setCurrentIndex(m_dialog->grid()->model()->index(0, 0));
    // OK accepts with whichever row was selected.
    const int first = m_dialog->selectedPid();
    m_dialog->okClicked();
    QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
    QCOMPARE(m_dialog->selectedPid(), first);
}

QTEST_MAIN(ProjectsTest)
#include "projects_test.moc"
