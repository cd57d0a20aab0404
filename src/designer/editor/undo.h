#pragma once
// Undo and redo over the open questionnaire. Every change is kept as a
// snapshot of the questionnaire's tables: a command holds the state on the
// other side of its change, and undo and redo both exchange it with the
// state in force (one swap function for both directions).
//
// The question list brackets its tree operations with begin() / end() (or
// an UndoStep); the main form records the editor's committed edits with
// recordEdits(). Changes made outside both are not lost: the next step
// first records them as an edit of their own.

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

class QUndoStack;

namespace zerol {

class TQuestionnaire;

// One state of the questionnaire: its definition and code-option tables as
// dataset packets, and the item that was selected in it.
struct QnnrState {
    std::string qdef;
    std::string codeOptions;
    std::int32_t selectedNumber = 0;
    // Pre-order position of the selected node; -1 when none.
    int selectedIndex = -1;

    bool sameTables(const QnnrState& other) const {
        return qdef == other.qdef && codeOptions == other.codeOptions;
    }
};

// The tables of the questionnaire as they would be saved (selection left
// empty). Throws what the questionnaire's save throws.
QnnrState captureState(TQuestionnaire& qnnr);
// Reloads the questionnaire's items and frames from the state's tables.
void restoreTables(TQuestionnaire& qnnr, const QnnrState& state);

class QnnrUndo : public QObject {
    Q_OBJECT
public:
    // What the undo machinery needs from the window that hosts it.
    struct Host {
        // The open questionnaire; null when none is open.
        std::function<TQuestionnaire*()> questionnaire;
        // Writes the tree's order and links into the items.
        std::function<void()> syncTree;
        // Writes the editor's pending edits into the item; false when the
        // editor refuses them.
        std::function<bool()> commitEdits;
        // True when the editor wrote into an item since it was last asked.
        std::function<bool()> takeModified;
        // The selected item's number and pre-order position (0, -1: none).
        std::function<std::pair<std::int32_t, int>()> selection;
        // Rebuilds items, trees and selection from a state.
        std::function<void(const QnnrState&)> restore;
    };

    explicit QnnrUndo(Host host, QObject* parent = nullptr);
    ~QnnrUndo() override;

    QUndoStack* stack() const { return m_stack; }

    // A questionnaire was opened: its state is the starting point and the
    // history is emptied.
    void reset();
    // The questionnaire was closed: history and starting point go.
    void clear();
    bool active() const { return m_active; }

    // Brackets a change of the tree. begin() first records what changed
    // since the last step; end() records the change as one step (nothing
    // when the tables came out the same). They nest; the outermost counts.
    void begin();
    void end(const QString& text);
    // Records the editor's committed edits as one step when it wrote
    // anything (no-op inside begin()/end() and while restoring).
    void recordEdits(const QString& text = QStringLiteral("Edit"));

    // Commits and records pending edits, then steps back or forward; false
    // when the editor refused its edits.
    bool undo();
    bool redo();

    // Restores target and gives the state that was in force (with the
    // selection of the moment); used by the commands in both directions.
    QnnrState exchange(QnnrState target);

private:
    // Snapshot of now; false when none could be taken.
    bool capture(QnnrState& out);
    // Pushes a step back to m_baseline when now differs; baseline := now.
    void recordSince(const QString& text, bool selectionFromBegin);
    void noteSelection(QnnrState& s) const;

    Host m_host;
    QUndoStack* m_stack;
    QnnrState m_baseline;
    bool m_active = false;
    int m_depth = 0;
    bool m_restoring = false;
};

// Brackets one change of the question list; null undo does nothing.
class UndoStep {
public:
    UndoStep(QnnrUndo* undo, QString text) : m_undo(undo), m_text(std::move(text)) {
        if (m_undo) m_undo->begin();
    }
    ~UndoStep() {
        if (m_undo) m_undo->end(m_text);
    }
    UndoStep(const UndoStep&) = delete;
    UndoStep& operator=(const UndoStep&) = delete;

private:
    QnnrUndo* m_undo;
    QString m_text;
};

} // namespace zerol
