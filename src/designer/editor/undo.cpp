#include "editor/undo.h"

#include "base/error.h"
#include "base/mem_table.h"
#include "base/packet.h"
#include "model/questionnaire.h"
#include "widgets/prompter.h"

#include <QUndoCommand>
#include <QUndoStack>

namespace zerol {

using namespace Qt::StringLiterals;

namespace {

// The history keeps this many steps; each holds one copy of the tables.
constexpr int UndoLimit = 100;

// One change of the questionnaire. It holds the state on the other side of
// the change: before it while the change is done, after it while undone.
class QnnrChange final : public QUndoCommand {
public:
    QnnrChange(QnnrUndo& owner, QnnrState other, const QString& text)
        : QUndoCommand(text), m_owner(owner), m_other(std::move(other)) {}

    void undo() override { swap(); }
    void redo() override {
        // Pushing the command runs redo(); the change is already done then.
        if (m_done) {
            m_done = false;
            return;
        }
        swap();
    }

private:
    void swap() { m_other = m_owner.exchange(std::move(m_other)); }

    QnnrUndo& m_owner;
    QnnrState m_other;
    bool m_done = true;
};

} // namespace

QnnrState captureState(TQuestionnaire& qnnr) {
    MemTable qdef;
    MemTable options;
    qnnr.save(&qdef, nullptr, &options);
    QnnrState s;
    s.qdef = saveToPacket(qdef);
    s.codeOptions = saveToPacket(options);
    return s;
}

void restoreTables(TQuestionnaire& qnnr, const QnnrState& state) {
    MemTable qdef;
    MemTable options;
    loadFromPacket(qdef, state.qdef);
    loadFromPacket(options, state.codeOptions);
    qnnr.load(qdef, &options);
}

QnnrUndo::QnnrUndo(Host host, QObject* parent)
    : QObject(parent), m_host(std::move(host)), m_stack(new QUndoStack(this)) {
    m_stack->setUndoLimit(UndoLimit);
}

QnnrUndo::~QnnrUndo() {
    // The commands refer to this object; they go first.
    m_stack->clear();
}

void QnnrUndo::reset() {
    m_stack->clear();
    m_depth = 0;
    m_active = capture(m_baseline);
    m_host.takeModified();
}

void QnnrUndo::clear() {
    m_stack->clear();
    m_active = false;
    m_depth = 0;
    m_baseline = QnnrState();
}

bool QnnrUndo::capture(QnnrState& out) {
    TQuestionnaire* q = m_host.questionnaire ? m_host.questionnaire() : nullptr;
    if (!q) return false;
    try {
        if (m_host.syncTree) m_host.syncTree();
        out = captureState(*q);
        return true;
    } catch (const std::exception&) {
        // A state that cannot be saved cannot be restored either; the step
        // is simply not recorded.
        return false;
    }
}

void QnnrUndo::noteSelection(QnnrState& s) const {
    if (!m_host.selection) return;
    const auto [number, index] = m_host.selection();
    s.selectedNumber = number;
    s.selectedIndex = index;
}

void QnnrUndo::recordSince(const QString& text, bool selectionFromBegin) {
    QnnrState now;
    if (!capture(now)) return;
    noteSelection(now);
    if (!now.sameTables(m_baseline)) {
        QnnrState before = std::move(m_baseline);
        // An edit leaves the selection where it is.
        if (!selectionFromBegin) {
            before.selectedNumber = now.selectedNumber;
            before.selectedIndex = now.selectedIndex;
        }
        m_baseline = std::move(now);
        m_stack->push(new QnnrChange(*this, std::move(before), text));
    } else {
        m_baseline.selectedNumber = now.selectedNumber;
        m_baseline.selectedIndex = now.selectedIndex;
    }
}

void QnnrUndo::begin() {
    if (!m_active || m_restoring) return;
    if (m_depth++ > 0) return;
    if (m_host.commitEdits) m_host.commitEdits();
    m_host.takeModified();
    recordSince(u"Edit"_s, false);
    noteSelection(m_baseline);
}

void QnnrUndo::end(const QString& text) {
    if (!m_active || m_restoring || m_depth == 0) return;
    if (--m_depth > 0) return;
    m_host.takeModified();
    recordSince(text, true);
}

void QnnrUndo::recordEdits(const QString& text) {
    if (!m_active || m_restoring || m_depth > 0) return;
    if (!m_host.takeModified || !m_host.takeModified()) return;
    recordSince(text, false);
}

bool QnnrUndo::undo() {
    if (!m_active || m_depth > 0) return false;
    if (m_host.commitEdits && !m_host.commitEdits()) return false;
    m_host.takeModified();
    // Whatever changed since the last step becomes a step of its own, so
    // that stepping back cannot drop it silently.
    recordSince(u"Edit"_s, false);
    if (m_stack->canUndo()) m_stack->undo();
    return true;
}

bool QnnrUndo::redo() {
    if (!m_active || m_depth > 0) return false;
    if (m_host.commitEdits && !m_host.commitEdits()) return false;
    m_host.takeModified();
    recordSince(u"Edit"_s, false);
    if (m_stack->canRedo()) m_stack->redo();
    return true;
}

QnnrState QnnrUndo::exchange(QnnrState target) {
    QnnrState current = m_baseline;
    noteSelection(current);
    m_restoring = true;
    try {
        if (m_host.restore) m_host.restore(target);
    } catch (const std::exception& e) {
        showMessage(nullptr, QString::fromStdString(e.what()));
    }
    m_restoring = false;
    if (m_host.takeModified) m_host.takeModified();
    m_baseline = std::move(target);
    return current;
}

} // namespace zerol
