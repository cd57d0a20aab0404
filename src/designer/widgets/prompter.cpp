/*
 * Supplies the desktop Prompter, built on QMessageBox and QInputDialog, and the process-wide
 * switch that lets another Prompter replace it. The desktop instance is a function-local static
 * created on first use; current holds an installed replacement, and prompter() falls back to the
 * desktop one whenever current is null.
 */
#include "widgets/prompter.h"

#include <QApplication>
#include <QDialog>
#include <QInputDialog>
#include <QMessageBox>

namespace zerol {
namespace {

using namespace Qt::StringLiterals;

class DesktopPrompter final : public Prompter {
public:
    void message(QWidget* parent, const QString& text) override {
        QMessageBox box(QMessageBox::Information, QApplication::applicationDisplayName(), text,
                        QMessageBox::Ok, parent);
        box.exec();
    }

    Answer confirm(QWidget* parent, const QString& caption, const QString& text,
                   Buttons buttons) override {
        // Yes/No is the set for YesNo; the other choices add to or replace it.
        QMessageBox::StandardButtons set = QMessageBox::Yes | QMessageBox::No;
        if (buttons == Buttons::YesNoCancel) set |= QMessageBox::Cancel;
        if (buttons == Buttons::YesCancel) set = QMessageBox::Yes | QMessageBox::Cancel;
        if (buttons == Buttons::OkCancel) set = QMessageBox::Ok | QMessageBox::Cancel;
        QMessageBox box(QMessageBox::Question, caption.isEmpty() ? u"Confirmation"_s : caption,
                        text, set, parent);
        // The default button is OK for OkCancel and Yes for the rest.
        box.setDefaultButton(buttons == Buttons::OkCancel ? QMessageBox::Ok : QMessageBox::Yes);
        const int r = box.exec();
        if (r == QMessageBox::Yes || r == QMessageBox::Ok) return Answer::Yes;
        if (r == QMessageBox::No) return Answer::No;
        if (r == QMessageBox::Cancel) return Answer::Cancel;
        // Any other result, such as closing the box, answers Cancel unless only Yes and No were
        // offered.
        return buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
    }

    std::optional<QString> input(QWidget* parent, const QString& caption, const QString& prompt,
                                 const QString& value) override {
        bool ok = false;
        const QString text =
            QInputDialog::getText(parent, caption, prompt, QLineEdit::Normal, value, &ok);
        if (!ok) return std::nullopt;
        return text;
    }

    int exec(QDialog& dialog) override { return dialog.exec(); }
};

DesktopPrompter& desktop() {
    static DesktopPrompter p;
    return p;
}

Prompter* current = nullptr;

} // namespace

Prompter& prompter() {
    return current ? *current : desktop();
}

Prompter* setPrompter(Prompter* p) {
    // Gives the desktop instance rather than nullptr when none was installed, so the caller can
    // pass it back to restore it.
    Prompter* old = current ? current : &desktop();
    current = p;
    return old;
}

} // namespace zerol
