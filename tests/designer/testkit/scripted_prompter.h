#pragma once
// A Prompter that answers from scripts: every message is recorded, every
// confirmation and prompt takes the next queued answer, and every modal
// dialog is handed to the next queued handler, which drives it and returns
// its result. Anything asked without a queued answer is recorded as
// unexpected (and answered No / Cancel) so that the test can fail on it.

#include "widgets/prompter.h"

#include <QDialog>
#include <QStringList>
#include <deque>
#include <functional>

namespace zerol::test {

class ScriptedPrompter final : public Prompter {
public:
    ScriptedPrompter();
    ~ScriptedPrompter() override;

    void message(QWidget* parent, const QString& text) override;
    Answer confirm(QWidget* parent, const QString& caption, const QString& text,
                   Buttons buttons) override;
    std::optional<QString> input(QWidget* parent, const QString& caption, const QString& prompt,
                                 const QString& value) override;
    int exec(QDialog& dialog) override;

    // Queues the answer of the next confirmation, prompt or dialog.
    void answer(Answer a) { m_answers.push_back(a); }
    void type(const QString& text) { m_inputs.push_back({true, text}); }
    void cancelPrompt() { m_inputs.push_back({false, QString()}); }
    void onDialog(std::function<int(QDialog&)> handler) { m_dialogs.push_back(std::move(handler)); }

    // What was shown, in order: "message: TEXT", "confirm[CAPTION]: TEXT",
    // "input[CAPTION]: PROMPT", "dialog: OBJECTNAME".
    QStringList log;
    QStringList messages;  // message texts only
    QStringList questions; // confirmation texts only
    QStringList unexpected;

    // Clears the logs; complains (into unexpected) about answers never used.
    void reset();
    bool allAnswered() const { return m_answers.empty() && m_inputs.empty() && m_dialogs.empty(); }

private:
    std::deque<Answer> m_answers;
    struct Typed {
        bool given;
        QString text;
    };
    std::deque<Typed> m_inputs;
    std::deque<std::function<int(QDialog&)>> m_dialogs;
    Prompter* m_previous;
};

} // namespace zerol::test
