#pragma once
// Every message box, confirmation, input prompt and modal dialog of the
// designer goes through one Prompter, so that a test can answer them without
// a window manager: it installs its own Prompter and scripts the answers.

#include <QString>
#include <optional>

class QDialog;
class QWidget;

namespace zerol {

enum class Answer { Yes, No, Cancel };
// OkCancel answers Yes for OK.
enum class Buttons { YesNo, YesNoCancel, YesCancel, OkCancel };

class Prompter {
public:
    virtual ~Prompter() = default;

    // An information message with one OK button.
    virtual void message(QWidget* parent, const QString& text) = 0;
    // A confirmation; the caption is the window title ("Confirmation" when
    // empty). Closing the box without a button answers Cancel when that
    // button is offered, else No.
    virtual Answer confirm(QWidget* parent, const QString& caption, const QString& text,
                           Buttons buttons) = 0;
    // An input prompt; nullopt when the user cancels.
    virtual std::optional<QString> input(QWidget* parent, const QString& caption,
                                         const QString& prompt, const QString& value) = 0;
    // Shows a dialog modally and gives its result code (QDialog::Accepted ...).
    virtual int exec(QDialog& dialog) = 0;
};

// The Prompter in use: the desktop one unless a test set its own.
Prompter& prompter();
// Installs p (not owned) and gives the one it replaces; nullptr restores the
// desktop Prompter.
Prompter* setPrompter(Prompter* p);

// Short forms of the calls the screens make.
inline void showMessage(QWidget* parent, const QString& text) {
    prompter().message(parent, text);
}
inline Answer confirm(QWidget* parent, const QString& text, Buttons buttons) {
    return prompter().confirm(parent, QString(), text, buttons);
}

} // namespace zerol
