#pragma once
// The modal "Text Editor": one memo for a longer text (a code list, a
// valid-code list, a translation) with OK, Cancel and Help.

#include <QDialog>

class QPlainTextEdit;

namespace zerol {

class TTextEditor : public QDialog {
    Q_OBJECT
public:
    explicit TTextEditor(QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const;
    QPlainTextEdit* memo() const { return m_memo; }

private:
    QPlainTextEdit* m_memo;
};

} // namespace zerol
