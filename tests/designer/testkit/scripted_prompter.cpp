/*
 * Answers Prompter calls from queues that the test fills, recording each request in log and in the
 * matching text list. The constructor installs the object as the current prompter and the
 * destructor reinstates the one it replaced, so instances must be destroyed in the reverse order
 * of creation.
 */
#include "testkit/scripted_prompter.h"

namespace zerol::test {

using namespace Qt::StringLiterals;

// setPrompter's return value is stored as the prompter to restore later.
ScriptedPrompter::ScriptedPrompter() : m_previous(setPrompter(this)) {}

ScriptedPrompter::~ScriptedPrompter() {
    setPrompter(m_previous);
}

void ScriptedPrompter::message(QWidget*, const QString& text) {
    log << u"message: "_s + text;
    messages << text;
}

Answer ScriptedPrompter::confirm(QWidget*, const QString& caption, const QString& text,
                                 Buttons buttons) {
    log << u"confirm["_s + caption + u"]: "_s + text;
    questions << text;
    if (m_answers.empty()) {
        unexpected << u"confirm: "_s + text;
        // Fallback when nothing is queued: No for Buttons::YesNo, Cancel for any other button set.
        return buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
    }
    const Answer a = m_answers.front();
    m_answers.pop_front();
    return a;
}

std::optional<QString> ScriptedPrompter::input(QWidget*, const QString& caption,
                                               const QString& prompt, const QString&) {
    log << u"input["_s + caption + u"]: "_s + prompt;
    if (m_inputs.empty()) {
        unexpected << u"input: "_s + prompt;
        return std::nullopt;
    }
    const Typed t = m_inputs.front();
    m_inputs.pop_front();
    // A cancelPrompt() entry gives nullopt like an empty queue does, but is not reported as
    // unexpected.
    if (!t.given) return std::nullopt;
    return t.text;
}

int ScriptedPrompter::exec(QDialog& dialog) {
    log << u"dialog: "_s + dialog.objectName();
    if (m_dialogs.empty()) {
        unexpected << u"dialog: "_s + dialog.objectName();
        return QDialog::Rejected;
    }
    auto handler = std::move(m_dialogs.front());
    m_dialogs.pop_front();
    // The dialog is shown before the handler runs, so the handler works on a visible dialog. It is
    // hidden afterwards, and the handler's result is returned in place of a real exec.
    dialog.show();
    const int result = handler(dialog);
    dialog.hide();
    return result;
}

void ScriptedPrompter::reset() {
    // Leftover queued answers are reported before being dropped. unexpected itself is never
    // cleared, so complaints survive a reset.
    if (!m_answers.empty()) unexpected << u"unused confirmation answers"_s;
    if (!m_inputs.empty()) unexpected << u"unused prompt answers"_s;
    if (!m_dialogs.empty()) unexpected << u"unused dialog handlers"_s;
    m_answers.clear();
    m_inputs.clear();
    m_dialogs.clear();
    log.clear();
    messages.clear();
    questions.clear();
}

} // namespace zerol::test
