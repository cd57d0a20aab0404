// The main window's "Edit" menu with the history of the open questionnaire,
// and the question list's two code-frame buttons.

#include "editor/cf_editor.h"
#include "editor/grids.h"
#include "editor/qedit.h"
#include "editor/qlist.h"
#include "editor/qlist_tree.h"
#include "editor/undo.h"
#include "model/questionnaire.h"
#include "shell/main_form.h"
#include "widgets/prompter.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QUndoStack>

namespace zerol {

using namespace Qt::StringLiterals;

// The Host callbacks give the history its view of the window: the questionnaire, tree-to-list
// sync, committing the editor, taking the editor's modified flag, the current selection, and
// restoring a state.
void TfQEdit::buildEditMenu() {
    QnnrUndo::Host host;
    host.questionnaire = [this] { return Qnnr(); };
    host.syncTree = [this] { m_qlist->writeTreeToList(); };
    host.commitEdits = [this] { return CommitCQ(); };
    host.takeModified = [this] { return m_qedit->takeModified(); };
    // The selection is recorded as the item's number plus its pre-order position, so restoreState
    // can find it again by either.
    host.selection = [this]() -> std::pair<std::int32_t, int> {
        QTreeWidgetItem* node = m_qlist->selectedNode();
        const TQuestion* item = QListTree::itemOf(node);
        // Index -1 stops restoreState from falling back to a position.
        if (!item) return {0, -1};
        return {item->Qnumber, static_cast<int>(m_qlist->tree()->preOrder().indexOf(node))};
    };
    host.restore = [this](const QnnrState& state) { restoreState(state); };
    m_undo = new QnnrUndo(std::move(host), this);
    m_qlist->setUndo(m_undo);
    // New numbers and frame ids: the editor shows the item afresh.
    connect(m_qlist, &TfrQList::renumbered, this, [this] { m_qedit->reload(); });

    QMenu* edit = m_menu->addMenu(u"Edit"_s);
    edit->menuAction()->setObjectName(u"mniEdit"_s);
    m_mniUndo = new QAction(u"Undo"_s, this);
    m_mniUndo->setObjectName(u"mniUndo"_s);
    m_mniUndo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    m_mniRedo = new QAction(u"Redo"_s, this);
    m_mniRedo->setObjectName(u"mniRedo"_s);
    m_mniRedo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    for (QAction* a : {m_mniUndo, m_mniRedo}) {
        a->setEnabled(false);
        // Window shortcut context plus addAction makes Ctrl+Z and Ctrl+Y work while the Edit menu
        // is closed.
        a->setShortcutContext(Qt::WindowShortcut);
        edit->addAction(a);
        addAction(a);
    }
    // Any move or clean-state change of the stack, and any editor edit, recomputes the two
    // actions' enabled state.
    connect(m_undo->stack(), &QUndoStack::indexChanged, this, &TfQEdit::updateUndoActions);
    connect(m_undo->stack(), &QUndoStack::cleanChanged, this, &TfQEdit::updateUndoActions);
    connect(m_qedit, &TfrQEdit::edited, this, &TfQEdit::updateUndoActions);
    connect(m_mniUndo, &QAction::triggered, this, &TfQEdit::undoCommand);
    connect(m_mniRedo, &QAction::triggered, this, &TfQEdit::redoCommand);
}

void TfQEdit::updateUndoActions() {
    // An edit the editor has written but not yet committed can be undone
    // too: the undo records it first.
    const bool open = m_undo->active();
    m_mniUndo->setEnabled(open && (m_undo->stack()->canUndo() || m_qedit->modified()));
    m_mniRedo->setEnabled(open && m_undo->stack()->canRedo());
}

void TfQEdit::undoCommand() {
    // Without a project nothing is undone, but the actions are still refreshed.
    if (!m_pid.isEmpty()) m_undo->undo();
    updateUndoActions();
}

void TfQEdit::redoCommand() {
    if (!m_pid.isEmpty()) m_undo->redo();
    updateUndoActions();
}

// Rebuilds the tables and trees from a stored state, then reselects an item. The match is by
// number first, else by position clamped to the last node. For example, if number 42 is gone and
// the stored index is 10 with 6 nodes, the sixth node is selected.
void TfQEdit::restoreState(const QnnrState& state) {
    TQuestionnaire* q = Qnnr();
    if (!q) return;
    // The editor lets go of the items before they are replaced.
    setCQ(nullptr);
    // The selection is cleared quietly so no change handler commits into items about to be
    // replaced.
    m_qlist->tree()->selectQuietly(nullptr);
    restoreTables(*q, state);
    m_qlist->rebuildTrees();
    // The item that was selected in that state, found by its number, else
    // the node at its place.
    const QList<QTreeWidgetItem*> nodes = m_qlist->tree()->preOrder();
    QTreeWidgetItem* target = nullptr;
    for (QTreeWidgetItem* n : nodes) {
        if (QListTree::itemOf(n)->Qnumber == state.selectedNumber) {
            target = n;
            break;
        }
    }
    if (!target && state.selectedIndex >= 0 && !nodes.isEmpty())
        target = nodes[std::min<qsizetype>(state.selectedIndex, nodes.size() - 1)];
    if (target) m_qlist->tree()->selectNode(target);
}

// Only a top-level frame may be copied. Its lines become the current item's own code frame in the
// editor, replacing any link to a shared frame.
void TfQEdit::copyCodeFrame() {
    if (!m_qlist->topLevelCodeFrameSelected()) {
        showMessage(this, u"You have to select one top-level item"_s);
        return;
    }
    const TCodeFrame* source = m_qlist->selectedCodeFrame();
    TfrGrids* grids = m_qedit->grids();
    if (!source || !grids) return;
    QStringList lines;
    for (int i = 0; i < source->count(); ++i)
        lines << QString::fromStdString(source->line(i));
    m_qedit->useOwnFrame();
    grids->cfEditor()->setLines(lines);
}

void TfQEdit::linkCodeFrame() {
    if (!m_qlist->topLevelCodeFrameSelected()) {
        showMessage(this, u"You have to select one top-level item"_s);
        return;
    }
    if (const TCodeFrame* frame = m_qlist->selectedCodeFrame())
        m_qedit->setProperty("CFID", frame->id);
}

} // namespace zerol
