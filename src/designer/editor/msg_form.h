#pragma once
// The "Message" window: a large main line and a progress line under it,
// shown without a close box while a long operation runs. Setting the
// progress text repaints at once, because the caller keeps the GUI thread
// busy between two updates.

#include <QDialog>

class QLabel;
class QPushButton;

namespace zerol {

class TMsgForm : public QDialog {
    Q_OBJECT
public:
    explicit TMsgForm(QWidget* parent = nullptr);

    void setMainText(const QString& text);
    void setProgressText(const QString& text);
    QString progressText() const;
    QPushButton* closeButton() const { return m_close; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_main;
    QLabel* m_sub;
    QPushButton* m_close;
};

} // namespace zerol
