#pragma once
// The question head: the item's number in large type, its label, title and
// ask-if condition, and the question text. Every control is bound by name
// to the question editor frame's properties.

#include "editor/zr_frame.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace zerol {

class PropertyBinder;

class TfrQHead : public TzrFrame {
    Q_OBJECT
public:
    // editor: the frame whose properties the controls show.
    TfrQHead(QObject* editor, QWidget* parent = nullptr);

    // Shows the item's values.
    void setCQ(TQuestion* item) override;
    void load() override;
    // Stores the texts of the three edits and the memo into their
    // properties.
    bool commit() override;

    QLabel* numberLabel() const { return m_qno; }
    QLineEdit* nameEdit() const { return m_name; }
    QLineEdit* titleEdit() const { return m_title; }
    QLineEdit* askIfEdit() const { return m_askIf; }
    QPlainTextEdit* textMemo() const { return m_text; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PropertyBinder* m_binder;
    QLabel* m_qno = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_title = nullptr;
    QLineEdit* m_askIf = nullptr;
    QPlainTextEdit* m_text = nullptr;
};

} // namespace zerol
