// The log-in dialog against a real survey server: sign-up, log-in, the
// company look-up on leaving "Company ID", and what never reaches the server.

#include "shell/login_dialog.h"
#include "testkit/recording_server.h"
#include "testkit/scripted_prompter.h"
#include "testkit/workspace.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace zerol;
using namespace zerol::test;

// Drives the log-in dialog through Qt Test against a workspace server that initTestCase starts
// once, signing up one company for the whole run. Before every test, init builds a new
// ScriptedPrompter, a RecordingServer around the workspace module and a new dialog wired to that
// server, so each test sees only the server calls and messages it caused itself. Tests type
// through QTest or set the fields directly and call okClicked. They then compare the call names
// the recorder kept, the prompter's messages and the dialog's result. cleanup destroys the dialog
// first and then fails the test if the prompter logged anything unexpected.
class LogInTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void signUpStoresTheIdInUpperCase();
    void signUpOfATakenIdClearsIt();
    void incompleteFormsSendNothing_data();
    void incompleteFormsSendNothing();
    void leavingCompanyIdAsksForItsUsers();
    void unknownCompanyIsNamed();
    void logInSucceedsOrSaysWhy();
    void disabledUserIdMayStayEmpty();
    void signUpTabEnablesUserId();
    void cancelAsksTheServerNothing();

private:
    // Valid only between init and cleanup, which create and destroy the dialog.
    TfLogIn& dialog() { return *m_dialog; }
    // Clicks a button of the dialog's button box by its standard role, so the click takes the same
    // signal path as a user's.
    void press(QDialogButtonBox::StandardButton b);
    void leaveCompanyId();

    // Lives for the whole run; initTestCase starts it and signs up m_company in it.
    Workspace m_ws;
    std::string m_company; // signed up with two users
    // Handed to each new dialog by setServer; tests read its recorded call names afterwards.
    std::shared_ptr<RecordingServer> m_server;
    std::unique_ptr<ScriptedPrompter> m_prompts;
    std::unique_ptr<TfLogIn> m_dialog;
};

void LogInTest::initTestCase() {
    QVERIFY2(m_ws.start(), qPrintable(m_ws.error()));
    // The company id built here is kept for every test of the class.
    m_company = Workspace::freshCompany("LOGIN");
    QVERIFY2(m_ws.signUp(m_company, "ann@example.com", "secret"), qPrintable(m_ws.error()));
}

void LogInTest::init() {
    // A new prompter per test, so messages and unexpected start empty each time.
    m_prompts = std::make_unique<ScriptedPrompter>();
    m_server = std::make_shared<RecordingServer>(m_ws.module);
    m_dialog = std::make_unique<TfLogIn>();
    m_dialog->setServer(m_server);
    m_dialog->show();
    // Waiting until the window is exposed lets the focus and key events that follow reach it.
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
}

void LogInTest::cleanup() {
    // The dialog goes first, so anything it prompts while being torn down is also caught by the
    // check below.
    m_dialog.reset();
    QVERIFY2(m_prompts->unexpected.isEmpty(), qPrintable(m_prompts->unexpected.join(u"; "_s)));
    m_prompts.reset();
}

void LogInTest::press(QDialogButtonBox::StandardButton b) {
    auto* box = dialog().findChild<QDialogButtonBox*>(u"ButtonPanel1"_s);
    QTest::mouseClick(box->button(b), Qt::LeftButton);
}

// Leaves "Company ID" the way a user does: with Tab.
void LogInTest::leaveCompanyId() {
    // Focus must be in Company ID first, or the Tab would leave some other widget and no look-up
    // would follow.
    dialog().uidEdit()->setFocus();
    QTest::keyClick(dialog().uidEdit(), Qt::Key_Tab);
}

void LogInTest::signUpStoresTheIdInUpperCase() {
    // Typed in lower case: getUID still returns the text as typed, while the module's own count
    // query, made under the upper-case id, finds the new company with its one user.
    const std::string company = Workspace::freshCompany("acme");
    // Index 1 is the sign-up tab and index 0 the log-in tab, as the data rows below use them.
    dialog().tabs()->setCurrentIndex(1);
    QTest::keyClicks(dialog().uidEdit(), QString::fromStdString(company).toLower());
    QTest::keyClicks(dialog().ividEdit(), u"bob@example.com"_s);
    QTest::keyClicks(dialog().passwordEdit(), u"pw1"_s);
    press(QDialogButtonBox::Ok);
    QCOMPARE(dialog().result(), int(QDialog::Accepted));
    QCOMPARE(dialog().getUID(), QString::fromStdString(company).toLower());
    // Signing up made no user-count look-up through the dialog's server.
    QCOMPARE(m_server->count(u"User_count"_s), 0);
    // The new company exists under its upper-case id.
    QCOMPARE(m_ws.module->User_count(company), std::string("1"));
}

// m_company was already signed up in initTestCase, so this sign-up must fail: one message, the
// dialog stays open and Company ID is emptied for another try.
void LogInTest::signUpOfATakenIdClearsIt() {
    dialog().tabs()->setCurrentIndex(1);
    // setUID and setIVID fill the fields without key or focus events, so no look-up runs.
    dialog().setUID(QString::fromStdString(m_company));
    dialog().setIVID(u"eve@example.com"_s);
    QTest::keyClicks(dialog().passwordEdit(), u"other"_s);
    press(QDialogButtonBox::Ok);
    QCOMPARE(m_prompts->messages,
             QStringList{u"Your ID is already occupied. Please try another one"_s});
    QVERIFY(dialog().isVisible());
    QCOMPARE(dialog().getUID(), QString());
}

// Six rows, three per tab, each leaving one field empty; the log-in message writes "(email)" where
// the sign-up message writes "Email".
void LogInTest::incompleteFormsSendNothing_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("uid");
    QTest::addColumn<QString>("ivid");
    QTest::addColumn<QString>("pw");
    QTest::addColumn<QString>("message");
    const QString logIn = u"Please fill in User_ID, (email) and Password"_s;
    const QString signUp = u"Please fill in User_ID, Email and Password"_s;
    QTest::newRow("log in, no password") << 0 << u"X"_s << u"a@b"_s << QString() << logIn;
    QTest::newRow("log in, no company") << 0 << QString() << u"a@b"_s << u"pw"_s << logIn;
    QTest::newRow("log in, no user") << 0 << u"X"_s << QString() << u"pw"_s << logIn;
    QTest::newRow("sign up, no password") << 1 << u"X"_s << u"a@b"_s << QString() << signUp;
    QTest::newRow("sign up, no user") << 1 << u"X"_s << QString() << u"pw"_s << signUp;
    QTest::newRow("sign up, no company") << 1 << QString() << u"a@b"_s << u"pw"_s << signUp;
}

void LogInTest::incompleteFormsSendNothing() {
    QFETCH(int, tab);
    QFETCH(QString, uid);
    QFETCH(QString, ivid);
    QFETCH(QString, pw);
    QFETCH(QString, message);
    dialog().tabs()->setCurrentIndex(tab);
    dialog().setUID(uid);
    dialog().setIVID(ivid);
    dialog().passwordEdit()->setText(pw);
    // Called directly rather than through a click, which makes the check of an empty call list
    // cover only the form check.
    dialog().okClicked();
    QCOMPARE(m_prompts->messages, QStringList{message});
    QVERIFY(m_server->calls.isEmpty());
    // The dialog was never accepted, so result keeps QDialog's initial Rejected.
    QCOMPARE(dialog().result(), int(QDialog::Rejected));
}

void LogInTest::leavingCompanyIdAsksForItsUsers() {
    dialog().setUID(QString::fromStdString(m_company));
    leaveCompanyId();
    // Leaving the field made exactly one server call, the look-up.
    QCOMPARE(m_server->calls, QStringList{u"User_count"_s});
    const std::string reply = m_ws.module->User_count(m_company);
    bool number = false;
    const int users = QString::fromStdString(reply).toInt(&number);
    if (number && users > 0) {
        QVERIFY(dialog().ividEdit()->isEnabled());
        QVERIFY(dialog().ividEdit()->hasFocus());
    } else {
        // The server named the company's one user.
        QCOMPARE(dialog().getIVID(), QString::fromStdString(reply));
        QVERIFY(!dialog().ividEdit()->isEnabled());
        QVERIFY(dialog().passwordEdit()->hasFocus());
    }
    QVERIFY(m_prompts->messages.isEmpty());
}

void LogInTest::unknownCompanyIsNamed() {
    // The spaces around the id reappear inside the quotes of the message, so it names the text as
    // typed; focus returns to Company ID for another try.
    dialog().setUID(u" nosuchco "_s);
    leaveCompanyId();
    QCOMPARE(m_prompts->messages,
             QStringList{u"Company ID \" nosuchco \" not found. Please try again"_s});
    QVERIFY(dialog().isVisible());
    QVERIFY(dialog().uidEdit()->hasFocus());
}

void LogInTest::logInSucceedsOrSaysWhy() {
    // A wrong password first: one "Login failed - " message and the dialog stays open. The correct
    // password on the same dialog is then accepted and leaves lastMessage empty.
    dialog().setUID(QString::fromStdString(m_company));
    dialog().setIVID(u"ann@example.com"_s);
    dialog().passwordEdit()->setText(u"wrong"_s);
    dialog().okClicked();
    QCOMPARE(m_prompts->messages.size(), 1);
    QVERIFY(m_prompts->messages[0].startsWith(u"Login failed - "_s));
    QVERIFY(dialog().isVisible());
    dialog().passwordEdit()->setText(u"secret"_s);
    dialog().okClicked();
    QCOMPARE(dialog().result(), int(QDialog::Accepted));
    QCOMPARE(dialog().lastMessage(), QString());
}

void LogInTest::disabledUserIdMayStayEmpty() {
    // With User ID disabled, its empty text counts as filled: exactly one LogIn request goes out
    // and the incomplete-form message is not shown.
    dialog().setUID(QString::fromStdString(m_company));
    dialog().ividEdit()->setEnabled(false);
    dialog().passwordEdit()->setText(u"secret"_s);
    dialog().okClicked();
    // The form is complete; the server decides.
    QCOMPARE(m_server->count(u"LogIn"_s), 1);
    QVERIFY(!m_prompts->messages.contains(u"Please fill in User_ID, (email) and Password"_s));
    // Drops whatever the server's answer made the dialog show; this test checks only that the
    // request was sent.
    m_prompts->messages.clear();
}

void LogInTest::signUpTabEnablesUserId() {
    // Switching to the sign-up tab must enable User ID again, even after a look-up has disabled
    // it.
    dialog().ividEdit()->setEnabled(false);
    dialog().tabs()->setCurrentIndex(1);
    QVERIFY(dialog().ividEdit()->isEnabled());
}

void LogInTest::cancelAsksTheServerNothing() {
    // The company id is typed but never left with Tab. After Cancel the result is Rejected, the
    // message is "Login cancelled", the dialog is hidden and no server call has been made.
    dialog().uidEdit()->setFocus();
    QTest::keyClicks(dialog().uidEdit(), QString::fromStdString(m_company));
    press(QDialogButtonBox::Cancel);
    QCOMPARE(dialog().result(), int(QDialog::Rejected));
    QCOMPARE(dialog().lastMessage(), u"Login cancelled"_s);
    QVERIFY(!dialog().isVisible());
    QVERIFY(m_server->calls.isEmpty());
}

// Creates the application and runs the slots in declaration order, each test between init and
// cleanup.
QTEST_MAIN(LogInTest)
#include "login_test.moc"
