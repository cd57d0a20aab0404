#pragma once
// "Log In": logs in to an existing company account or signs up a new one.
// Leaving "Company ID" asks the server how many users the company has and
// prepares "User ID (email)" accordingly. The dialog keeps no connection:
// the session lives behind the server interface.

#include <QDialog>
#include <memory>

class QLineEdit;
class QTabBar;

namespace zerol {

class IZREdit;

class TfLogIn : public QDialog {
    Q_OBJECT
public:
    explicit TfLogIn(QWidget* parent = nullptr);

    void setServer(std::shared_ptr<IZREdit> server) { m_server = std::move(server); }
    QString getUID() const;
    QString getIVID() const;
    QString getPW() const;
    void setUID(const QString& text);
    void setIVID(const QString& text);
    // The message the main form shows when the dialog does not return OK.
    QString lastMessage() const { return m_message; }

    QTabBar* tabs() const { return m_tabs; }
    QLineEdit* uidEdit() const { return m_uid; }
    QLineEdit* ividEdit() const { return m_ivid; }
    QLineEdit* passwordEdit() const { return m_pw; }

    // The button handlers (public so that the main form's tests can press
    // them the way a user does).
    void okClicked();
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void companyLeft();
    void logIn();
    void signUp();

    std::shared_ptr<IZREdit> m_server;
    QString m_message;
    bool m_armed = true;
    QTabBar* m_tabs;
    QLineEdit* m_uid;
    QLineEdit* m_ivid;
    QLineEdit* m_pw;
};

} // namespace zerol
