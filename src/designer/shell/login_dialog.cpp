/*
 * Builds and runs the log-in dialog. It has a two-tab bar ("Log in" and "Sign up"), three labelled
 * fields, and OK/Cancel/Help buttons. On the log-in tab, leaving the company field asks the server
 * for the company's user count, and the reply decides how the user field is prepared. OK
 * dispatches on the current tab: log-in passes the three fields to the server's LogIn, while
 * sign-up inserts a users record and succeeds only when the server returns the same key. m_armed
 * is set whenever the company field gains focus and cleared by Cancel, so the count query only
 * follows a real visit to that field.
 */
#include "shell/login_dialog.h"

#include "access/records.h"
#include "access/server_interface.h"
#include "widgets/platform_text.h"
#include "widgets/prompter.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace zerol {

using namespace Qt::StringLiterals;

namespace {

// Company IDs are stored in upper case; only ASCII letters change.
std::string upperAscii(const QString& s) {
    // toStdString yields UTF-8, so only the bytes a to z change and any multibyte character passes
    // through as is; for example "acme-1" becomes "ACME-1".
    std::string r = s.toStdString();
    for (char& c : r)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return r;
}

// Makes the label the edit's buddy, so the label's mnemonic moves focus to the edit; the 6-pixel
// spacing separates one caption/field pair from the next.
QLineEdit* labelled(QWidget* parent, QVBoxLayout* layout, const QString& name,
                    const QString& caption) {
    auto* label = new QLabel(caption, parent);
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    label->setBuddy(edit);
    layout->addWidget(label);
    layout->addWidget(edit);
    layout->addSpacing(6);
    return edit;
}

} // namespace

// CustomizeWindowHint with only WindowTitleHint asks for a title bar without the usual window
// buttons.
TfLogIn::TfLogIn(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_tabs(new QTabBar(this)) {
    setObjectName(u"fLogIn"_s);
    setWindowTitle(u"Log In"_s);

    m_tabs->setObjectName(u"TabControl1"_s);
    m_tabs->addTab(u"Log in"_s);
    m_tabs->addTab(u"Sign up"_s);
    m_tabs->setExpanding(false);

    auto* panel = new QWidget(this);
    auto* fields = new QVBoxLayout(panel);
    fields->setContentsMargins(16, 14, 16, 4);
    fields->setSpacing(3);
    m_uid = labelled(panel, fields, u"leUid"_s, u"Company ID"_s);
    m_ivid = labelled(panel, fields, u"leIvid"_s, u"User ID (email)"_s);
    m_pw = labelled(panel, fields, u"lePassword"_s, u"Password"_s);
    m_pw->setEchoMode(QLineEdit::Password);
    m_pw->setStyleSheet(u"lineedit-password-character: 42"_s);

    auto* buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    buttons->setObjectName(u"ButtonPanel1"_s);
    // Cancel takes no focus: pressing it must not count as leaving
    // "Company ID", which would ask the server for the company's users.
    buttons->button(QDialogButtonBox::Cancel)->setFocusPolicy(Qt::NoFocus);
    connect(buttons->button(QDialogButtonBox::Ok), &QPushButton::clicked, this,
            &TfLogIn::okClicked);
    connect(buttons->button(QDialogButtonBox::Cancel), &QPushButton::clicked, this,
            &TfLogIn::reject);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addWidget(m_tabs);
    auto* frame = new QWidget(this);
    frame->setObjectName(u"pnlFields"_s);
    frame->setAutoFillBackground(true);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->addWidget(panel);
    layout->addWidget(frame);
    layout->addSpacing(8);
    layout->addWidget(buttons);
    // A fixed border: the dialog keeps the size its contents need.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    panel->setMinimumWidth(340);

    // editingFinished comes on Return or on focus loss; the m_armed gate keeps it from querying
    // after Cancel has cleared the flag.
    connect(m_uid, &QLineEdit::editingFinished, this, [this] {
        if (m_armed) companyLeft();
    });
    m_uid->installEventFilter(this);
    // The company query may have disabled the user field; Sign up needs it editable. Going back to
    // "Log in" leaves it enabled.
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        if (index == 1) m_ivid->setEnabled(true);
    });
}

bool TfLogIn::eventFilter(QObject* watched, QEvent* event) {
    // The event is only observed, never consumed; the base filter still decides.
    if (watched == m_uid && event->type() == QEvent::FocusIn) m_armed = true;
    return QDialog::eventFilter(watched, event);
}

QString TfLogIn::getUID() const {
    return m_uid->text();
}
QString TfLogIn::getIVID() const {
    return m_ivid->text();
}
QString TfLogIn::getPW() const {
    return m_pw->text();
}
void TfLogIn::setUID(const QString& text) {
    m_uid->setText(text);
}
void TfLogIn::setIVID(const QString& text) {
    m_ivid->setText(text);
}

void TfLogIn::companyLeft() {
    const QString uid = trimmed(m_uid->text());
    if (uid.isEmpty() || m_tabs->currentIndex() == 1 || !m_server) return;
    const QString reply = QString::fromStdString(m_server->User_count(uid.toStdString()));
    bool isNumber = false;
    int count = trimmed(reply).toInt(&isNumber);
    // An empty reply is a server that did not answer, not a user ID.
    if (!isNumber) count = reply.trimmed().isEmpty() ? 1 : -1;
    if (count == -1) {
        m_ivid->setText(reply);
        m_ivid->setEnabled(false);
        m_pw->setFocus();
    } else if (count == 0) {
        showMessage(this, u"Company ID \"%1\" not found. Please try again"_s.arg(m_uid->text()));
        m_uid->setFocus();
        m_uid->selectAll();
    } else {
        m_ivid->setEnabled(true);
        m_ivid->setFocus();
    }
}

// Also sets the text the main form shows through lastMessage.
void TfLogIn::reject() {
    m_armed = false;
    m_message = u"Login cancelled"_s;
    QDialog::reject();
}

void TfLogIn::okClicked() {
    if (m_tabs->currentIndex() == 1) {
        signUp();
    } else {
        logIn();
    }
}

// The user ID is required only while its field is editable; when the company query has filled and
// locked it, the server's text is sent as is. A thrown exception counts as a failed log-in, and
// the message then shows whatever reply holds.
void TfLogIn::logIn() {
    if (getUID().isEmpty() || getPW().isEmpty() || (m_ivid->isEnabled() && getIVID().isEmpty())) {
        showMessage(this, u"Please fill in User_ID, (email) and Password"_s);
        return;
    }
    m_message.clear();
    std::string reply;
    bool ok = false;
    if (m_server) {
        try {
            ok = m_server->LogIn(getUID().toStdString(), getIVID().toStdString(),
                                 getPW().toStdString(), reply);
        } catch (const std::exception&) {
            ok = false;
        }
    }
    if (ok) {
        accept();
    } else {
        showMessage(this, u"Login failed - "_s + QString::fromStdString(reply));
    }
}

// All three fields are required here, since the user field carries the email.
void TfLogIn::signUp() {
    if (getUID().isEmpty() || getPW().isEmpty() || getIVID().isEmpty()) {
        showMessage(this, u"Please fill in User_ID, Email and Password"_s);
        return;
    }
    // IDs go to the server upper-cased, so the key compared below must be upper-cased too.
    const std::string id = upperAscii(getUID());
    TZRRecord record("users");
    // Returning asks the insert to hand back the new row's user_id. Success means that value
    // equals the ID sent; an empty reply, including the no-server case, reads as an occupied ID.
    record.Returning = "user_id";
    record.setValue("user_id", id);
    record.setValue("PW", getPW().toStdString());
    record.setValue("E_Mail", getIVID().toStdString());
    const std::string key = m_server ? m_server->InsertRecord(record) : std::string();
    if (key == id) {
        accept();
    } else {
        showMessage(this, u"Your ID is already occupied. Please try another one"_s);
        m_uid->clear();
        m_uid->setFocus();
    }
}

} // namespace zerol
