/*
 * Provides a modal dialog with one plain-text memo above OK, Cancel and Help buttons; callers fill
 * it with setText, run it, and read the result back with text.
 */
#include "editor/text_editor.h"

#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace zerol {

using namespace Qt::StringLiterals;

TTextEditor::TTextEditor(QWidget* parent) : QDialog(parent), m_memo(new QPlainTextEdit(this)) {
    setObjectName(u"TextEditor"_s);
    setWindowTitle(u"Text Editor"_s);
    m_memo->setObjectName(u"Memo1"_s);
    auto* buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    buttons->setObjectName(u"ButtonPanel1"_s);
    // OK ends the dialog with accept and Cancel with reject, so the caller's exec result tells
    // which was pressed.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_memo);
    layout->addWidget(buttons);
    resize(520, 380);
}

void TTextEditor::setText(const QString& text) {
    m_memo->setPlainText(text);
}

QString TTextEditor::text() const {
    return m_memo->toPlainText();
}

} // namespace zerol
