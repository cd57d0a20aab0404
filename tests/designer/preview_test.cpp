// The preview page and Print of the main window, against a real survey
// server: the page around the current item, the refresh on a new current
// item, and the printed document.

#include "document/odt_reader.h"
#include "editor/qlist.h"
#include "editor/qlist_tree.h"
#include "model/code_frames.h"
#include "model/kinds.h"
#include "model/question.h"
#include "shell/login_dialog.h"
#include "shell/main_form.h"
#include "shell/program.h"
#include "shell/projects_dialog.h"
#include "testkit/recording_server.h"
#include "testkit/scripted_prompter.h"
#include "testkit/workspace.h"
#include "widgets/data_source.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <QWebEngineView>

using namespace Qt::StringLiterals;
using namespace zerol;
using namespace zerol::test;

namespace {

// Checks the preview page and Print of the main window against a workspace server. Each test
// stores a questionnaire in a new project and opens it through F9 and F8 with openStored, then
// sets code frames on the model and changes the current item. The expected memo is built from the
// items' own getPreviewText between kHead, whose 94 characters are checked, and kTail, so the
// tests check which items are previewed and how they are joined, not each item's HTML. For Print,
// openDocument is replaced by a lambda that records the path, and readOdt reads the written file
// back.
const QString kHead = u"<html><head><meta charset=utf-8></head>"
                      "<body style=\"font-family:'Myanmar Text';max-width=500\">"_s;
const QString kTail = u"</body></html>"_s;

} // namespace

class PreviewTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void showsTheCurrentItemAndFollowsIt();
    void pageBlocksPreviewTheirItems();
    void printWritesAndOpensTheDocument();

private:
    // A project with these items, opened in the main window.
    void openStored(const std::string& title, const std::vector<ItemSpec>& items);
    // The number must exist in the open questionnaire, since the found item is dereferenced.
    TQuestion& item(int number) const;
    void select(int number);
    void showPreviewPage();
    QString memo() const;
    // Keeps a picture of the window when ZEROL_SCREENSHOT_DIR names a folder.
    void screenshot(const QString& name);

    Workspace m_ws;
    std::string m_company;
    std::shared_ptr<RecordingServer> m_server;
    std::unique_ptr<ScriptedPrompter> m_prompts;
    std::unique_ptr<TfQEdit> m_form;
};

void PreviewTest::initTestCase() {
    QVERIFY2(m_ws.start(), qPrintable(m_ws.error()));
    m_company = Workspace::freshCompany("PREV");
    QVERIFY2(m_ws.signUp(m_company, "ann@example.com", "secret"), qPrintable(m_ws.error()));
}

void PreviewTest::init() {
    // Each test gets a new prompter, recorder and window; openUrl and terminate do nothing here.
    m_prompts = std::make_unique<ScriptedPrompter>();
    m_server = std::make_shared<RecordingServer>(m_ws.module);
    m_form = std::make_unique<TfQEdit>();
    m_form->openUrl = [](const QString&) {};
    m_form->terminate = [] {};
    m_form->SetServer(m_server);
    // A fixed size keeps screenshots comparable between runs.
    m_form->resize(1200, 760);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
}

void PreviewTest::cleanup() {
    // A project still open is closed answering No, so cleanup uploads nothing and every queued
    // answer is used.
    if (m_form && !m_form->projectId().isEmpty()) {
        m_prompts->answer(Answer::No);
        m_form->setPID(QString());
    }
    m_form.reset();
    QVERIFY2(m_prompts->unexpected.isEmpty(), qPrintable(m_prompts->unexpected.join(u"; "_s)));
    QVERIFY(m_prompts->allAnswered());
    m_prompts.reset();
}

void PreviewTest::openStored(const std::string& title, const std::vector<ItemSpec>& items) {
    // A failed check here ends only this helper; each test then checks currentTestFailed and
    // returns.
    const std::string pid = m_ws.createProject(m_company, title);
    QVERIFY(m_ws.storeQuestionnaire(pid, items));
    m_prompts->onDialog([this](QDialog& d) {
        auto& dialog = dynamic_cast<TfLogIn&>(d);
        dialog.setUID(QString::fromStdString(m_company));
        dialog.setIVID(u"ann@example.com"_s);
        dialog.passwordEdit()->setText(u"secret"_s);
        dialog.okClicked();
        return dialog.result();
    });
    QTest::keyClick(m_form.get(), Qt::Key_F9);
    m_prompts->onDialog([pid](QDialog& d) {
        auto& dialog = dynamic_cast<TProjects&>(d);
        if (!dialog.projects().locate("pid", {Value(std::stoi(pid))}))
            return int(QDialog::Rejected);
        dialog.dataSource()->refresh();
        dialog.okClicked();
        return dialog.result();
    });
    QTest::keyClick(m_form.get(), Qt::Key_F8);
    QCOMPARE(m_form->projectId(), QString::fromStdString(pid));
}

// Frames are set here as the editor would store them, without the
// question list's refresh of its code-frame tree.
void setFrame(TQuestionnaire& q, int id, const StringList& lines) {
    // The hook is moved aside for the call and moved back afterwards.
    auto hook = std::move(q.frames.changeHook);
    q.frames.changeHook = nullptr;
    q.frames.setFrame(id, lines);
    q.frames.changeHook = std::move(hook);
}

TQuestion& PreviewTest::item(int number) const {
    return *m_form->Qnnr()->findNumber(number);
}

// The item becomes the current item, as a click on its node makes it.
void PreviewTest::select(int number) {
    // Set directly on the window; the comparison confirms the item became current.
    m_form->setCQ(&item(number));
    QCOMPARE(m_form->CQ()->Qnumber, number);
}

void PreviewTest::showPreviewPage() {
    // Showing the preview page is what fills the memo with the current item's preview.
    auto* pages = m_form->findChild<QTabWidget*>(u"PageControl2"_s);
    pages->setCurrentWidget(m_form->findChild<QWidget*>(u"tsPreview"_s));
}

// The memo shows line breaks as LF.
QString preview(TQuestion& q) {
    // kHead, the item's preview text with CRLF turned into LF, then kTail: the exact memo text
    // expected.
    return kHead + QString::fromStdString(q.getPreviewText()).replace(u"\r\n"_s, u"\n"_s) + kTail;
}

QString PreviewTest::memo() const {
    return m_form->findChild<QPlainTextEdit*>(u"Memo1"_s)->toPlainText();
}

void PreviewTest::screenshot(const QString& name) {
    // Waits up to ten seconds for the view to finish loading and 1.5 seconds more before saving
    // dir/name.png; does nothing when the variable is empty.
    const QString dir = qEnvironmentVariable("ZEROL_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    auto* view = m_form->findChild<QWebEngineView*>(u"HtmlViewer1"_s);
    QSignalSpy loaded(view, &QWebEngineView::loadFinished);
    loaded.wait(10000);
    QTest::qWait(1500);
    m_form->grab().save(QDir(dir).filePath(name + u".png"_s));
}

void PreviewTest::showsTheCurrentItemAndFollowsIt() {
    // Items of kind 2, 16 and 1. Frames 1 and 2 belong to items 1 and 2, and frame -2 supplies the
    // grid's headers, such as "Good value".
    openStored("Preview", {{1, 2, "Which brand do you buy most often?"},
                           {2, 16, "How do you rate them?"},
                           {3, 1, "Thank you."}});
    if (QTest::currentTestFailed()) return;
    TQuestionnaire& q = *m_form->Qnnr();
    setFrame(q, 1, StringList{"1=Fizzo", "2=Citra", "3=Mango Pop", "4=Cola One", "5=Other"});
    item(1).setOptions("ColumnNumber", "2");
    setFrame(q, 2, StringList{"1=Disagree", "2=Neutral", "3=Agree"});
    setFrame(q, -2, StringList{"1=Tastes fresh", "2=Good value", "3=For young people"});

    select(1);
    if (QTest::currentTestFailed()) return;
    showPreviewPage();
    auto* view = m_form->findChild<QWebEngineView*>(u"HtmlViewer1"_s);
    QVERIFY(view);
    // Guards the literal that every memo comparison depends on.
    QCOMPARE(kHead.size(), 94);
    QCOMPARE(memo(), preview(item(1)));
    // The fourth choice of frame 1 follows an input with id "$1_4", and the label "Cola One"
    // follows it.
    QVERIFY(memo().contains(u"id=\"$1_4\" size=40>  Cola One<br>"_s));
    screenshot(u"preview-choice"_s);

    // A new current item while the page shows: the preview follows.
    select(2);
    if (QTest::currentTestFailed()) return;
    // A new current item while the preview page shows refreshes the memo.
    QCOMPARE(memo(), preview(item(2)));
    QVERIFY(memo().contains(u"<th>Good value</th>"_s));
    screenshot(u"preview-grid"_s);

    // Not while another page shows.
    m_form->findChild<QTabWidget*>(u"PageControl2"_s)->setCurrentIndex(0);
    // With page 0 showing, item 3 becomes current but the memo keeps item 2's grid.
    select(3);
    if (QTest::currentTestFailed()) return;
    QVERIFY(memo().contains(u"<th>Good value</th>"_s));
}

// A page block selected in the tree previews its items: one after another,
// or, with a shared battery, as a table of one header row and one body row
// per battery element (one when the battery is empty).
void PreviewTest::pageBlocksPreviewTheirItems() {
    // A page block of kind 26 holds two kind-9 items with titles and ends with item 4 of kind 30.
    // Selecting the block's node previews all four texts back to back.
    openStored("Pages", {{1, 26, "Your views"}, {2, 9, "Taste?"}, {3, 9, "Price?"}, {4, 30}});
    if (QTest::currentTestFailed()) return;
    TQuestionnaire& q = *m_form->Qnnr();
    setFrame(q, 2, StringList{"1=Bad", "2=Good"});
    setFrame(q, 3, StringList{"1=Low", "2=High"});
    item(2).setOptions("Title", "Taste");
    item(3).setOptions("Title", "Price");
    QTreeWidget* tree = m_form->questionList()->tree();
    tree->setCurrentItem(tree->topLevelItem(0));
    QCOMPARE(m_form->CQ()->Qnumber, 1);
    showPreviewPage();

    auto strip = [](QString s) { return s.replace(u"\r\n"_s, u"\n"_s); };
    auto text = [&](int n) { return strip(QString::fromStdString(item(n).getPreviewText())); };
    QCOMPARE(memo(), kHead + text(1) + text(2) + text(3) + text(4) + kTail);
    // The block's items do not share a battery yet.
    QVERIFY(!item(2).getFlag(flag::ShareBattery));

    // With ShareBattery on the block, item 2 reports the flag too; the three-line battery frame
    // gives a header row of the titles and three identical body rows, and the end item's text is
    // no longer in the memo.
    item(1).setFlag(flag::ShareBattery, true);
    setFrame(q, -1, StringList{"1=Fizzo", "2=Citra", "3=Mango Pop"});
    // Called directly, since the current item has not changed.
    m_form->ShowPreview();
    const QString body = u"<tr><td>"_s + text(2) + u"</td><td>"_s + text(3) + u"</td></tr>"_s;
    QVERIFY(item(2).getFlag(flag::ShareBattery));
    QCOMPARE(memo(), kHead + text(1) + u"<table><tr><th>Taste</th><th>Price</th></tr>"_s + body +
                         body + body + u"</table>"_s + kTail);

    setFrame(q, -1, StringList{});
    m_form->ShowPreview();
    // An empty battery still gives one body row: two cells, one per item.
    QCOMPARE(memo().count(u"<td>"_s), 2);
}

void PreviewTest::printWritesAndOpensTheDocument() {
    // openDocument returns false here, so Print shows "Unable to start OO." while the written file
    // stays and is read back: paragraph 0 has the Appendix style and the project title, paragraph
    // 2 the item number, paragraph 4 the frame's choices as "(n) label" lines.
    openStored("Brand tracking", {{1, 2, "Which one?"}, {2, 1, "Thanks"}});
    if (QTest::currentTestFailed()) return;
    setFrame(*m_form->Qnnr(), 1, StringList{"1=Fizzo", "2=Citra"});
    QStringList opened;
    m_form->openDocument = [&](const QString& path) {
        opened << path;
        return false;
    };
    m_form->findChild<QAction*>(u"mniPrintQnnr"_s)->trigger();
    // One message for the failed start only.
    QCOMPARE(m_prompts->messages, QStringList{u"Unable to start OO."_s});
    QCOMPARE(opened.size(), 1);
    QCOMPARE(m_form->lastPrintedDocument, opened[0]);
    // The file stays for the user to open by hand.
    QVERIFY(QFile::exists(opened[0]));
    OdtFile f = readOdt(opened[0].toStdString());
    QVERIFY(f.body.size() >= 6);
    QCOMPARE(f.body[0].style, std::string("Appendix"));
    QCOMPARE(f.body[0].text, std::string("Brand tracking"));
    QCOMPARE(f.body[2].text, std::string("#1. "));
    QCOMPARE(f.body[4].text, std::string("(1) Fizzo\n(2) Citra\n"));
    QFile::remove(opened[0]);

    // A word processor that starts: no message.
    m_form->openDocument = [&](const QString& path) {
        opened << path;
        return true;
    };
    m_form->findChild<QAction*>(u"mniPrintQnnr"_s)->trigger();
    QCOMPARE(opened.size(), 2);
    // Each Print writes a new file, and a successful start adds no message.
    QVERIFY(opened[1] != opened[0]);
    QCOMPARE(m_prompts->messages.size(), 1);
    QFile::remove(opened[1]);
}

int main(int argc, char** argv) {
    // Runs before the QApplication exists, as in the main window tests.
    prepareApplication();
    QApplication app(argc, argv);
    PreviewTest t;
    return QTest::qExec(&t, argc, argv);
}

#include "preview_test.moc"
