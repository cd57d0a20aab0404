// The editor's auxiliary windows: text editor, message window, browse window.

#include "editor/browser.h"
#include "editor/msg_form.h"
#include "editor/text_editor.h"
#include "shell/program.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

using namespace Qt::StringLiterals;
using namespace zerol;

// Each private slot is one QtTest case; main below runs them.
class WindowsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void textEditorRoundTripsItsText();
    void messageWindowShowsProgressAtOnce();
    void browserShowsTheHtmlText();
};

// setText and text() must round-trip the string exactly, non-ASCII letter included, and a line
// appended through memo() reads back after a newline. The button box is found by its object name,
// and Ok must end the dialog as accepted.
void WindowsTest::textEditorRoundTripsItsText() {
    TTextEditor e;
    QCOMPARE(e.windowTitle(), u"Text Editor"_s);
    const QString text = u"1=Yes\n2=No\n3=Ünsure"_s;
    e.setText(text);
    QCOMPARE(e.text(), text);
    e.memo()->appendPlainText(u"4=Other"_s);
    QCOMPARE(e.text(), text + u"\n4=Other"_s);
    auto* box = e.findChild<QDialogButtonBox*>(u"ButtonPanel1"_s);
    QVERIFY(box);
    QVERIFY(box->button(QDialogButtonBox::Help));
    e.show();
    box->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(e.result(), int(QDialog::Accepted));
}

void WindowsTest::messageWindowShowsProgressAtOnce() {
    QWidget owner;
    owner.resize(800, 600);
    TMsgForm m(&owner);
    QCOMPARE(m.windowTitle(), u"Message"_s);
    // The window has no close button in its title bar, and its own close button stays hidden while
    // progress shows.
    QVERIFY(!(m.windowFlags() & Qt::WindowCloseButtonHint));
    m.show();
    m.setMainText(u"Exporting data"_s);
    m.setProgressText(u"Q12 of 40"_s);
    QCOMPARE(m.progressText(), u"Q12 of 40"_s);
    QCOMPARE(m.findChild<QLabel*>(u"lSub"_s)->text(), u"Q12 of 40"_s);
    QCOMPARE(m.findChild<QLabel*>(u"lMain"_s)->font().pixelSize(), 24);
    QVERIFY(!m.closeButton()->isVisible());
}

void WindowsTest::browserShowsTheHtmlText() {
    TfrBrowser b;
    QCOMPARE(b.windowTitle(), u"Browse"_s);
    // The spy is set up before setHtml so loadFinished cannot be missed; loading may take up to 30
    // seconds. toPlainText answers through a callback, so the text is polled for up to 10 seconds.
    QSignalSpy loaded(b.view(), &QWebEngineView::loadFinished);
    b.setHtml(u"<html><body><p>Sample 7 of <b>Brand</b></p></body></html>"_s);
    QVERIFY(loaded.wait(30000));
    QString text;
    b.view()->page()->toPlainText([&](const QString& t) { text = t; });
    QTRY_VERIFY_WITH_TIMEOUT(!text.isEmpty(), 10000);
    QCOMPARE(text.trimmed(), u"Sample 7 of Brand"_s);
}

int main(int argc, char** argv) {
    // Runs before the QApplication exists, which is why main is written by hand instead of
    // QTEST_MAIN.
    prepareApplication();
    QApplication app(argc, argv);
    WindowsTest t;
    return QTest::qExec(&t, argc, argv);
}

#include "windows_test.moc"
