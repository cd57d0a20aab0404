/*
 * Implements the main window's behaviour around three pieces of state: the logged-in company, the
 * open project with its title, and the current item. setUID and setPID are the gates for changing
 * them, and updateStates derives the menus' and pages' enabled state from the first two. setPID
 * closes a project by committing the editor, asking whether to save and calling CloseProject; it
 * then runs OpenProject for the new id. setUID first closes the project, so a refused close keeps
 * both. The question list asks treeChanging before its selection moves and reports treeChange
 * afterwards. Each entry point catches exceptions and shows one fixed message.
 */
#include "shell/main_form.h"

#include "access/server_interface.h"
#include "base/format.h"
#include "editor/qedit.h"
#include "editor/qlist.h"
#include "editor/undo.h"
#include "model/question.h"
#include "model/questionnaire.h"
#include "shell/login_dialog.h"
#include "shell/projects_dialog.h"
#include "widgets/busy_cursor.h"
#include "widgets/platform_text.h"
#include "widgets/prompter.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineView>

namespace zerol {

using namespace Qt::StringLiterals;

namespace {

// The window title whenever no project is open.
const QString AppTitle = u"Zerol Questionnaire Designer"_s;

QString fromStd(const std::string& s) {
    return QString::fromStdString(s);
}
std::string toStd(const QString& s) {
    return s.toStdString();
}

} // namespace

TfQEdit::TfQEdit(QWidget* parent) : QMainWindow(parent) {
    setObjectName(u"fQEdit"_s);
    setWindowTitle(AppTitle);
    // Default hooks for the browser, the word processor and program exit; they stay replaceable
    // after construction.
    openUrl = [](const QString& url) { QDesktopServices::openUrl(QUrl(url)); };
    openDocument = &TfQEdit::openDocumentWithSystem;
    terminate = [] { QCoreApplication::quit(); };
    buildPages();
    buildMenu();
    // Before the selection moves, the question list asks treeChanging, which commits the editor
    // and refreshes the old node; its answer is false when that commit fails.
    m_qlist->setChangingHandler([this] { return treeChanging(); });
    connect(m_qlist, &TfrQList::treeChanged, this, &TfQEdit::treeChange);
    connect(m_qlist->codeCopyButton(), &QAbstractButton::clicked, this, &TfQEdit::copyCodeFrame);
    connect(m_qlist->codeSyncButton(), &QAbstractButton::clicked, this, &TfQEdit::linkCodeFrame);
    resize(1280, 800);
    // At this point neither a company nor a project is set, so the Questionnaire menu and the
    // pages start disabled.
    updateStates();
}

TfQEdit::~TfQEdit() = default;

void TfQEdit::setTestKeyPieces(const QString& prefix, const QString& suffix) {
    m_keyPrefix = prefix;
    m_keySuffix = suffix;
}

// Keeps at most the last three characters of the id. With prefix "A" and suffix "Z", pid "12345"
// gives "A345Z" and pid "7" gives "A7Z".
QString TfQEdit::testKeyCode(const QString& prefix, const QString& pid, const QString& suffix) {
    return prefix + (pid.size() > 3 ? pid.right(3) : pid) + suffix;
}

void TfQEdit::SetServer(std::shared_ptr<IZREdit> server) {
    m_server = std::move(server);
    // Window and question list share one server pointer.
    m_qlist->setServer(m_server);
}

void TfQEdit::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The first show alone selects the Questionnaire page; later shows keep whatever page is
    // current.
    if (m_shownOnce) return;
    m_shownOnce = true;
    m_pages->setCurrentWidget(m_qdefPage);
    updateStates();
}

// The Questionnaire menu needs a company; the pages and the Preview, Data collection and Data
// Management entries need an open project.
void TfQEdit::updateStates() {
    const bool loggedIn = !m_uid.isEmpty();
    const bool open = !m_pid.isEmpty();
    m_mniQnnr->setEnabled(loggedIn);
    m_pages->setEnabled(open);
    m_mniPreview->setEnabled(open);
    m_mniSolicitors->setEnabled(open);
    m_mniData->setEnabled(open);
}

// --- log-in state --------------------------------------------------------

void TfQEdit::setUID(const QString& text) {
    // The comparison uses the trimmed text, but the menu caption uses the text as given.
    try {
        const QString uid = trimmed(text);
        if (uid == m_uid) return;
        // The open project is closed first, so that a failed save keeps the
        // company logged in with its project.
        if (!m_pid.isEmpty() && !setPID(QString())) return;
        m_uid = uid;
        m_mniLogIn->setText(uid.isEmpty() ? u"Log In (F9)"_s : text + u" log out (F9)"_s);
        m_pages->setCurrentWidget(m_qdefPage);
        updateStates();
    } catch (...) {
        showMessage(this, u"QEdit.setUID Error"_s);
    }
}

// Gives true only when the project could be closed and the company is cleared.
bool TfQEdit::logOut() {
    if (!setPID(QString())) return false;
    setUID(QString());
    return m_uid.isEmpty();
}

// F9 toggles: with a company set it logs out, otherwise it opens the dialog. A cancelled dialog
// shows "Login cancelled".
void TfQEdit::logInOut() {
    if (!m_uid.isEmpty()) {
        logOut();
        return;
    }
    TfLogIn dialog(this);
    dialog.setServer(m_server);
    if (prompter().exec(dialog) == QDialog::Accepted) {
        setUID(dialog.getUID());
    } else {
        showMessage(this, dialog.lastMessage());
    }
}

// --- project state -------------------------------------------------------

bool TfQEdit::setPID(const QString& pid, const QString& title) {
    // Setting the current id again is a no-op that reports success. The close steps run only when
    // a project is open; any refusal returns false with that project still open.
    try {
        if (pid == m_pid) return true;
        if (!m_pid.isEmpty()) {
            // The editor's pending changes go into the item before it is
            // let go; a refused commit keeps the project open.
            if (!CommitCQ()) return false;
            setCQ(nullptr);
            // "No" still closes the project, without saving.
            const Answer a = confirm(this, u"Save Questionnaire?"_s, Buttons::YesNo);
            if (!CloseProject(a == Answer::Yes)) return false;
        }
        m_pid = pid;
        if (!m_pid.isEmpty()) {
            m_title = title;
            OpenProject();
            setWindowTitle(m_pid + u": "_s + m_title);
        } else {
            setWindowTitle(AppTitle);
        }
        updateStates();
        return true;
    } catch (...) {
        showMessage(this, u"QEdit.setPID error"_s);
        updateStates();
        // After an exception the result says whether m_pid nevertheless reached the requested id,
        // for instance when OpenProject threw after the assignment.
        return m_pid == pid;
    }
}

// Gives the list the id and title, then binds the editor and the option boxes to the list's
// questionnaire. Resetting the history keeps undo from reaching into the previous project.
void TfQEdit::OpenProject() {
    m_qlist->setPID(m_pid);
    m_qlist->setTitle(m_title);
    m_qedit->setQnnr(Qnnr());
    bindOptionBoxes(true);
    m_undo->reset();
    updateUndoActions();
}

// A failed save returns before the server hears of the close. After that, the teardown order
// clears the history and the current item before the editor and list let go of the questionnaire.
bool TfQEdit::CloseProject(bool save) {
    try {
        if (save) {
            BusyCursor busy;
            if (!SaveQnnr(false)) return false;
        }
        if (m_server) {
            // The reply is not examined; an unreadable one must not stop the close.
            try {
                m_server->CloseProjectOnServer(toStd(m_pid));
            } catch (const std::exception&) {
            }
        }
        m_qedit->commit();
        m_undo->clear();
        updateUndoActions();
        setCQ(nullptr);
        m_qedit->clear();
        bindOptionBoxes(false);
        m_qlist->setPID(QString());
        m_qedit->setQnnr(nullptr);
        m_title.clear();
        m_pid.clear();
        return true;
    } catch (...) {
        showMessage(this, u"QEdit.CloseProject Error"_s);
        return false;
    }
}

// With no current item or no editor there is nothing to commit, which counts as success.
bool TfQEdit::CommitCQ() {
    if (!m_cq || !m_qedit) return true;
    return m_qedit->commit();
}

// The editor's pending changes are committed and recorded in the history before the list writes
// the questionnaire. announce adds the upload message on success.
bool TfQEdit::SaveQnnr(bool announce) {
    if (!CommitCQ()) return false;
    m_undo->recordEdits();
    const bool ok = m_qlist->SaveToQuestionnaire();
    if (!ok) {
        showMessage(this, u"Questionnaire not saved. Please check"_s);
    } else if (announce) {
        showMessage(this, u"Questionnaire "_s + m_pid + u" uploaded"_s);
    }
    return ok;
}

TQuestionnaire* TfQEdit::Qnnr() const {
    return m_qlist->Qnnr();
}

// --- current item --------------------------------------------------------

void TfQEdit::setCQ(TQuestion* item) {
    if (item == m_cq) return;
    m_cq = item;
    m_qedit->setCQ(item);
    // While the Preview tab is visible, selecting an item refreshes the preview at once.
    if (item && m_qdefPages->currentWidget() == m_previewPage) ShowPreview();
}

int TfQEdit::qt() const {
    // 0 stands for "no current item".
    return m_cq ? m_cq->QType() : 0;
}

void TfQEdit::setQT(int kind) {
    if (m_cq) m_cq->setQType(kind);
}

bool TfQEdit::showQName() const {
    const TQuestionnaire* q = Qnnr();
    return q && q->QnnrDefaults->getFlag(flag::DisplayQName);
}

void TfQEdit::setShowQName(bool on) {
    if (TQuestionnaire* q = Qnnr()) q->QnnrDefaults->setFlag(flag::DisplayQName, on);
}

bool TfQEdit::showQTitle() const {
    const TQuestionnaire* q = Qnnr();
    return q && q->QnnrDefaults->getFlag(flag::DisplayQTitle);
}

void TfQEdit::setShowQTitle(bool on) {
    if (TQuestionnaire* q = Qnnr()) q->QnnrDefaults->setFlag(flag::DisplayQTitle, on);
}

// The "bound" property is false while setChecked runs, so the toggled handlers do not write the
// box state back into the questionnaire. Unbinding leaves both boxes unchecked and disabled.
void TfQEdit::bindOptionBoxes(bool on) {
    for (QCheckBox* box : {m_showQName, m_showQTitle}) {
        box->setProperty("bound", false);
        box->setChecked(on && (box == m_showQName ? showQName() : showQTitle()));
        box->setEnabled(on);
        box->setProperty("bound", on);
    }
}

void TfQEdit::treeChange() {
    try {
        setCQ(m_qlist->selectedItem());
    } catch (...) {
        showMessage(this, u"QEdit.tvQListChange error"_s);
    }
}

// With no node selected the move is allowed; a refused commit refuses the move and keeps the
// selection.
bool TfQEdit::treeChanging() {
    try {
        QTreeWidgetItem* node = m_qlist->selectedNode();
        if (!node) return true;
        if (!CommitCQ()) return false;
        m_undo->recordEdits();
        m_qlist->UpdateTVNode(node);
        return true;
    } catch (...) {
        showMessage(this, u"QEdit.tvQListChanging error"_s);
        return false;
    }
}

void TfQEdit::subPageShown(int) {
    if (m_qdefPages->currentWidget() != m_previewPage) return;
    // The web view is created once, on the first visit to the Preview tab; findChild tells whether
    // that has happened.
    if (!m_browserHolder->findChild<QWebEngineView*>()) {
        auto* view = new QWebEngineView(m_browserHolder);
        view->setObjectName(u"HtmlViewer1"_s);
        auto* l = new QVBoxLayout(m_browserHolder);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(view);
    }
    // Commits first, so the preview includes edits still sitting in the editor.
    CommitCQ();
    ShowPreview();
}

// --- menu commands -------------------------------------------------------

void TfQEdit::newOpen() {
    if (m_uid.isEmpty()) return;
    auto dialog = [this] {
        BusyCursor busy;
        auto d = std::make_unique<TProjects>(this);
        d->setServer(m_server);
        d->setCompanyId(m_uid);
        return d;
    }();
    // An empty list answers pid 0, which is no project.
    if (prompter().exec(*dialog) != QDialog::Accepted || dialog->selectedPid() <= 0) return;
    setPID(QString::number(dialog->selectedPid()), dialog->getPTitle());
}

// Copies a chosen project's questionnaire into the open project. For example, with project 12 open
// and 7 chosen, project 12 is closed, CopyQnnr("7", "12") runs, and project 12 is reopened.
void TfQEdit::copyProject() {
    // Copying needs a project to copy into.
    if (m_uid.isEmpty() || m_pid.isEmpty()) return;
    auto dialog = [this] {
        BusyCursor busy;
        auto d = std::make_unique<TProjects>(this);
        d->setSelectionOnly(true);
        d->setServer(m_server);
        d->setCompanyId(m_uid);
        return d;
    }();
    if (prompter().exec(*dialog) != QDialog::Accepted || dialog->selectedPid() <= 0) return;
    const QString source = QString::number(dialog->selectedPid());
    // The dialog is released before closing the project; only its chosen pid is still needed.
    dialog.reset();
    // setPID clears m_pid and m_title, so the target and its title are kept here for the reopen.
    const QString target = m_pid;
    const QString title = m_title;
    // The open questionnaire is closed (and saved when asked) before the
    // copy arrives, so that its save cannot overwrite the copy.
    if (!setPID(QString())) return;
    if (m_server) {
        try {
            m_server->CopyQnnr(toStd(source), toStd(target));
        } catch (const std::exception&) {
        }
    }
    // Reopens the target even when the copy threw, which leaves its questionnaire as it was saved.
    setPID(target, title);
}

void TfQEdit::saveCommand() {
    if (!m_pid.isEmpty()) SaveQnnr(true);
}

void TfQEdit::closeCommand() {
    if (!m_pid.isEmpty()) setPID(QString());
}

void TfQEdit::exitCommand() {
    // A refused project close stops Exit entirely.
    if (!setPID(QString())) return;
    setUID(QString());
    terminate();
}

// Saves first, whatever the result, so the browser sees the current questionnaire. The server's
// link text is then formatted with the project's test keycode.
void TfQEdit::previewCommand() {
    if (m_pid.isEmpty()) return;
    SaveQnnr(false);
    if (!m_server) return;
    const std::string key = toStd(testKeyCode(m_keyPrefix, m_pid, m_keySuffix));
    openUrl(fromStd(format(m_server->getWebLinkStr(), {key})));
}

void TfQEdit::showProjectOptions() {
    if (!m_pid.isEmpty()) m_pages->setCurrentWidget(m_optionsPage);
}

// With a project open, the question is Yes/No/Cancel. Cancel or a failed save keeps the window
// open, while Yes or No closes the project and the window with no second question. Without a
// project, a plain Yes/No confirmation decides.
void TfQEdit::closeEvent(QCloseEvent* event) {
    try {
        if (!m_pid.isEmpty()) {
            const Answer a =
                prompter().confirm(this, QString(), u"Save Questionnaire?"_s, Buttons::YesNoCancel);
            if (a == Answer::Cancel) {
                event->ignore();
                return;
            }
            // A failed save keeps the window open with the project.
            if (!CloseProject(a == Answer::Yes)) {
                event->ignore();
                return;
            }
            updateStates();
            setWindowTitle(AppTitle);
            setUID(QString());
            event->accept();
            return;
        }
        if (confirm(this, u"Close ZR Editor?"_s, Buttons::YesNo) == Answer::Yes) {
            setUID(QString());
            event->accept();
        } else {
            event->ignore();
        }
    } catch (...) {
        showMessage(this, u"QEdit.Form close error"_s);
        event->ignore();
    }
}

} // namespace zerol
