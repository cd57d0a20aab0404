/*
 * Keeps the open project's questionnaire and a tree view of it in step. loadProject downloads the
 * definition and code-option tables, builds the questionnaire from them and lays its flat item
 * list out as a tree, in which each block start becomes a parent. User operations change the tree
 * first, and writeTreeToList then copies the tree's pre-order and parent, child and sibling links
 * back into the items. Deleted items are parked in m_removed until the project changes. A second
 * tree lists the code frames and is refreshed through the questionnaire's frame change hook.
 */
#include "editor/qlist.h"

#include "access/server_interface.h"
#include "base/error.h"
#include "base/mem_table.h"
#include "editor/kind_icons.h"
#include "editor/qlist_tree.h"
#include "model/code_frame.h"
#include "model/item_factory.h"
#include "model/question.h"
#include "model/questionnaire.h"
#include "widgets/busy_cursor.h"
#include "widgets/prompter.h"

#include <QLineEdit>
#include <QTreeWidget>
#include <algorithm>

namespace zerol {

using namespace Qt::StringLiterals;

namespace {

// --- what the list reads and writes of an item ----------------------------

using kind::isBlockStart;
constexpr int BlockEnd = kind::BlockEnd;
constexpr int PageBlock = kind::PageStart;

int kindOf(const TQuestion& q) {
    return q.QType();
}
int numberOf(const TQuestion& q) {
    return q.Qnumber;
}
QString nodeTextOf(const TQuestion& q) {
    return QString::fromStdString(q.NodeText());
}

// Kinds that may not stand inside a page block.
bool forbiddenInPage(int kind) {
    // canPlace consults this only when the target sits directly inside a page block.
    switch (kind) {
    case 18:
    case 21:
    case 22:
    case 23:
    case 26:
    case 28:
    case 30:
    case 31:
    case 32:
    case 33:
    case 34:
        return true;
    default:
        return false;
    }
}

} // namespace

// The code-frame table gets a fixed schema and opens empty, and SaveToQuestionnaire fills it. The
// other two tables are filled by the server in loadProject.
TfrQList::TfrQList(QWidget* parent)
    : TzrFrame(parent), m_qdf(std::make_unique<MemTable>()),
      m_codeOptions(std::make_unique<MemTable>()), m_codeFrames(std::make_unique<MemTable>()) {
    setObjectName(u"frQList"_s);
    m_codeFrames->addField("Project_id", FieldType::String, 25);
    m_codeFrames->addField("QNumber", FieldType::Integer);
    m_codeFrames->addField("Ord", FieldType::Integer);
    m_codeFrames->addField("Code", FieldType::Integer);
    m_codeFrames->addField("RText", FieldType::Blob);
    m_codeFrames->addField("Lang", FieldType::String, 20);
    m_codeFrames->open();
    buildLayout();
    // The tree always calls through m_changing, so setChangingHandler can swap the reaction later
    // without touching the tree. An empty handler lets the change go ahead.
    m_changing = [this] { return ownChanging(); };
    m_tree->changing = [this] { return m_changing ? m_changing() : true; };
    m_tree->canPlace = [](int kind, QTreeWidgetItem* target) { return canPlace(kind, target); };
    // With nothing selected, no move is allowed.
    m_tree->canMoveSelection = [this](QTreeWidgetItem* target) {
        const TQuestion* item = selectedItem();
        return item && canPlace(kindOf(*item), target);
    };
    connect(m_tree, &QListTree::selectionMoved, this, &TfrQList::selectionMoved);
    connect(m_tree, &QListTree::kindDropped, this, &TfrQList::dropKind);
    connect(m_tree, &QListTree::nodeDropped, this, &TfrQList::moveSelectionBefore);
}

TfrQList::~TfrQList() {
    // Unhooking and silencing the tree first means that clearing its nodes can neither run the
    // changing hook, which captures this, nor emit selection signals into a frame that is being
    // destroyed.
    m_tree->changing = nullptr;
    m_tree->blockSignals(true);
    m_tree->clear();
    m_codeTree->clear();
}

// --- selection -------------------------------------------------------------

void TfrQList::setChangingHandler(std::function<bool()> handler) {
    m_changing = std::move(handler);
    // Once an outside handler is installed, selectionMoved also stops refreshing the node.
    m_ownReactions = false;
}

// Refreshes the node that is about to lose the selection so that edits made to its item show. An
// error is reported, but the change is still allowed because the method always returns true.
bool TfrQList::ownChanging() {
    try {
        if (QTreeWidgetItem* node = selectedNode()) UpdateTVNode(node);
    } catch (...) {
        showMessage(this, u"QList.tvQListChanging error"_s);
    }
    return true;
}

void TfrQList::selectionMoved() {
    // treeChanged is emitted whether or not the node was refreshed.
    if (m_ownReactions) {
        try {
            if (QTreeWidgetItem* node = selectedNode()) UpdateTVNode(node);
        } catch (...) {
            showMessage(this, u"QList.tvQListChange error"_s);
        }
    }
    Q_EMIT treeChanged();
}

QTreeWidgetItem* TfrQList::selectedNode() const {
    return m_tree->selectedNode();
}

TQuestion* TfrQList::selectedItem() const {
    return QListTree::itemOf(selectedNode());
}

// --- project -----------------------------------------------------------------

void TfrQList::setTitle(const QString& title) {
    m_title = title;
    // The title is also kept in m_title so that loadProject can hand it to a questionnaire loaded
    // later.
    if (m_questionnaire) m_questionnaire->title = title.toStdString();
}

void TfrQList::setPID(const QString& pid) {
    try {
        // Reopening the same id does nothing. A new id closes the old project first, and
        // CloseProject clears m_pid before the new id is stored.
        if (pid == m_pid) return;
        if (!m_pid.isEmpty()) CloseProject();
        m_pid = pid;
        if (m_pid.isEmpty()) return;
        if (loadProject()) {
            buildCodeTree();
            m_removed.clear();
        } else {
            showMessage(this, u"Cannot open project "_s + m_pid);
        }
    } catch (...) {
        showMessage(this, u"QList.setPID error"_s);
    }
}

// Returns false when there is no server or when either download fails.
bool TfrQList::loadProject() {
    if (!server()) return false;
    BusyCursor busy;
    // The tables are closed so that the downloads refill fresh tables, and they are opened
    // afterwards if the server left them closed.
    m_qdf->close();
    m_codeOptions->close();
    const std::string pid = m_pid.toStdString();
    if (!server()->GetQDef(pid, *m_qdf)) return false;
    if (!server()->GetCodeOptions(pid, *m_codeOptions)) return false;
    if (!m_qdf->active()) m_qdf->open();
    if (!m_codeOptions->active()) m_codeOptions->open();
    m_questionnaire = std::make_unique<TQuestionnaire>(pid, server());
    m_questionnaire->title = m_title.toStdString();
    m_questionnaire->load(*m_qdf, m_codeOptions.get());
    TzrFrame::setQnnr(m_questionnaire.get());
    // From here on, any change to a code frame rebuilds its node in the code-frame tree.
    m_questionnaire->frames.changeHook = [this](TCodeFrame& f) { updateCodeNode(f); };
    buildTree();
    QTreeWidgetItem* last = m_tree->topLevelItemCount() > 0
                                ? m_tree->topLevelItem(m_tree->topLevelItemCount() - 1)
                                : nullptr;
    // The last top-level node is selected. If that node is a block end, the node before it in
    // pre-order is selected instead.
    if (last && kindOf(*QListTree::itemOf(last)) == BlockEnd) last = m_tree->preOrderPrevious(last);
    if (last) m_tree->selectNode(last);
    return true;
}

// The node points at the item but does not own it, because the questionnaire owns the item. The
// caption is repeated as the tooltip so that long captions can still be read.
QTreeWidgetItem* TfrQList::makeNode(TQuestion* item) const {
    auto* node = new QTreeWidgetItem;
    QListTree::setItemOf(node, item);
    const QString text = nodeTextOf(*item);
    node->setText(0, text);
    node->setToolTip(0, text);
    node->setIcon(0, kindIcon(iconOf(*item)));
    return node;
}

// Nests the flat list by kind. The node after a block start becomes its child, the node after a
// block end returns to the level of the block itself, and any other node becomes a sibling of the
// one before it. For the sequence A, If, B, End, C: If is top level, B and End are its children,
// and C is top level again.
void TfrQList::buildTree() {
    m_tree->selectQuietly(nullptr);
    m_tree->clear();
    QTreeWidgetItem* previous = nullptr;
    QList<QTreeWidgetItem*> topLevel;
    const int count = m_questionnaire->count();
    for (int i = 0; i < count; ++i) {
        TQuestion* item = &m_questionnaire->item(i);
        QTreeWidgetItem* node = makeNode(item);
        const int before = previous ? kindOf(*QListTree::itemOf(previous)) : -1;
        QTreeWidgetItem* parent = nullptr;
        if (!previous) {
            parent = nullptr;
        } else if (isBlockStart(before)) {
            parent = previous;
        } else if (before == BlockEnd) {
            // The block end's parent is the block start, so the grandparent is the level that the
            // block itself stands on.
            parent = previous->parent() ? previous->parent()->parent() : nullptr;
        } else {
            parent = previous->parent();
        }
        if (parent) {
            parent->addChild(node);
        } else {
            topLevel << node;
        }
        previous = node;
    }
    m_tree->addTopLevelItems(topLevel);
    m_tree->expandAll();
}

void TfrQList::CloseProject() {
    try {
        // The selection is dropped quietly and the frame is detached from the questionnaire before
        // the owned questionnaire is destroyed, so nothing keeps a pointer to freed items.
        m_tree->selectQuietly(nullptr);
        m_tree->clear();
        m_codeTree->clear();
        TzrFrame::setQnnr(nullptr);
        m_removed.clear();
        m_questionnaire.reset();
        m_qdf->close();
        m_codeOptions->close();
        m_pid.clear();
        Q_EMIT treeChanged();
    } catch (...) {
        showMessage(this, u"QList.CloseProject Error"_s);
    }
}

// --- writing the tree back --------------------------------------------------

void TfrQList::writeTreeToList() {
    if (!m_questionnaire) return;
    // The questionnaire's list is reordered to match the tree's pre-order.
    const QList<QTreeWidgetItem*> nodes = m_tree->preOrder();
    std::vector<TQuestion*> order;
    order.reserve(static_cast<std::size_t>(nodes.size()));
    for (QTreeWidgetItem* n : nodes)
        order.push_back(QListTree::itemOf(n));
    m_questionnaire->reorder(order);
    // Links hold item numbers, and 0 means there is no parent, child or sibling.
    auto numberOfNode = [](QTreeWidgetItem* n) { return n ? numberOf(*QListTree::itemOf(n)) : 0; };
    int position = 0;
    std::unordered_map<const QTreeWidgetItem*, int> positions;
    positions.reserve(static_cast<std::size_t>(nodes.size()));
    for (QTreeWidgetItem* n : nodes)
        positions[n] = ++position;
    for (QTreeWidgetItem* n : nodes) {
        TQuestion& item = *QListTree::itemOf(n);
        item.Ord = positions[n];
        item.Parent = numberOfNode(n->parent());
        item.First_Child = n->childCount() > 0 ? numberOfNode(n->child(0)) : 0;
        item.Next_Sibling = numberOfNode(m_tree->nextSibling(n));
        // A block start records the Ord of its last child, and that child's Flags take the start's
        // kind. For example, an If at position 3 with children at 4 and 5 stores 5. An empty block
        // stores its own position.
        if (item.itemClass() == ItemClass::TBlockStart) {
            if (n->childCount() > 0) {
                QTreeWidgetItem* last = n->child(n->childCount() - 1);
                item.setIntOptionValue(opBlockEndOrder, positions[last]);
                QListTree::itemOf(last)->Flags = kindOf(item);
            } else {
                item.setIntOptionValue(opBlockEndOrder, positions[n]);
            }
        }
    }
}

// The tree is written back before saving so that the tables get the order the user sees. The
// uploads run in a fixed order and stop at the first one that fails.
bool TfrQList::SaveToQuestionnaire() {
    try {
        if (!m_questionnaire || !server()) return false;
        BusyCursor busy;
        writeTreeToList();
        m_questionnaire->save(m_qdf.get(), m_codeFrames.get(), m_codeOptions.get());
        const std::string pid = m_pid.toStdString();
        if (!server()->UploadQDef(pid, *m_qdf)) return false;
        if (!server()->UploadCodeOptions(pid, *m_codeOptions)) return false;
        return server()->UploadCodeFrames(pid, *m_codeFrames);
    } catch (...) {
        showMessage(this, u"Error on SaveToQuestionnaire"_s);
        return false;
    }
}

// --- new items ---------------------------------------------------------------

int TfrQList::iconOf(const TQuestion& item) {
    const int kind = kindOf(item);
    if (kind == kind::Choice && item.getFlag(flag::MultiSelect)) return 3;
    if (kind == kind::Integer && item.getIntOptionValue(opSubType) == 6) return 6;
    if (item.itemClass() == ItemClass::TSCale) return item.getIntOptionValue(opSubType);
    return kind;
}

// One more than the largest number in the tree, so an empty tree yields 1.
int TfrQList::nextNumber() const {
    int largest = 0;
    for (QTreeWidgetItem* n : m_tree->preOrder())
        largest = std::max(largest, numberOf(*QListTree::itemOf(n)));
    return largest + 1;
}

// Callers must check m_questionnaire first, because this reads its project id.
std::unique_ptr<TQuestion> TfrQList::newItem(int kind) const {
    std::unique_ptr<TQuestion> item = CreateItem(kind);
    item->project_id = m_questionnaire->projectId;
    item->Qnumber = nextNumber();
    if (kind == kind::RankOrders) item->setIntOptionValue(opSubType, 7);
    item->DesignMode = true;
    return item;
}

// The node goes into the tree first, and ownership of the item then passes to the questionnaire.
QTreeWidgetItem* TfrQList::insertItem(std::unique_ptr<TQuestion> owned, QTreeWidgetItem* before) {
    TQuestion* item = owned.get();
    QTreeWidgetItem* node = makeNode(item);
    m_tree->insertBefore(node, before);
    m_questionnaire->Add(std::move(owned));
    const int kind = kindOf(*item);
    // A block start gets a paired block end as its child. Because the start's node is already in
    // the tree, the end is numbered after it. Example: with 10 the largest number, the start
    // becomes 11 and the end 12. Each then records the other's number in FSize, and the end is
    // named BE_#11.
    if (isBlockStart(kind)) {
        std::unique_ptr<TQuestion> end = CreateItem(BlockEnd);
        end->project_id = item->project_id;
        end->Qnumber = nextNumber();
        end->DesignMode = true;
        end->Flags = kind;
        end->FSize = item->Qnumber;
        const std::string number = std::to_string(item->Qnumber);
        end->setQName("BE_#" + number);
        end->setStringOptionValue(opTitle, "Block End to #" + number);
        item->FSize = end->Qnumber;
        QTreeWidgetItem* endNode = makeNode(end.get());
        m_questionnaire->Add(std::move(end));
        node->addChild(endNode);
        node->setExpanded(true);
    }
    m_tree->selectNode(node);
    return node;
}

QTreeWidgetItem* TfrQList::appendItem(int kind) {
    if (!m_questionnaire) return nullptr;
    // Passing null as the target places the item at the end of the top level.
    return insertItem(newItem(kind), nullptr);
}

QTreeWidgetItem* TfrQList::dropKind(int kind, QTreeWidgetItem* target) {
    // The drop is checked again here, because dropKind is also public.
    if (!m_questionnaire || !canPlace(kind, target)) return nullptr;
    return insertItem(newItem(kind), target);
}

void TfrQList::copyItem() {
    const TQuestion* source = selectedItem();
    if (!m_questionnaire || !source) return;
    // The copy gets a fresh number and carries over only the question text and the two valid
    // texts. Its sync values are zeroed for control items.
    std::unique_ptr<TQuestion> copy = newItem(kindOf(*source));
    copy->setQText(source->getQText());
    copy->setValidBText(source->getValidBText());
    copy->setValidCText(source->getValidCText());
    const bool control = source->itemClass() == ItemClass::TControls;
    copy->SyncB = control ? 0 : source->GetSyncB();
    copy->SyncC = control ? 0 : source->GetSyncC();
    // The copy is placed before the node that follows the selection in pre-order.
    insertItem(std::move(copy), m_tree->preOrderNext(selectedNode()));
}

// --- moving ------------------------------------------------------------------

bool TfrQList::canPlace(int kind, const QTreeWidgetItem* target) {
    // A block end can never be placed on its own. Beyond that, only a target directly inside a
    // page block restricts the kind.
    if (kind == BlockEnd) return false;
    if (!target || !target->parent()) return true;
    const TQuestion* parent = QListTree::itemOf(target->parent());
    if (!parent || kindOf(*parent) != PageBlock) return true;
    return !forbiddenInPage(kind);
}

bool TfrQList::moveNode(QTreeWidgetItem* node, QTreeWidgetItem* target) {
    if (!node || node == target) return false;
    // A node cannot go into its own subtree.
    for (const QTreeWidgetItem* t = target; t; t = t->parent())
        if (t == node) return false;
    if (!canPlace(kindOf(*QListTree::itemOf(node)), target)) {
        showMessage(this, u"Pageblock cannot contain other blocks, or you can't move Block End"_s);
        return false;
    }
    const bool selected = node == selectedNode();
    // Taking a subtree out of the view forgets which of its nodes were open.
    QList<QTreeWidgetItem*> open;
    // Expanded nodes are remembered here because takeNode loses the expanded state of the subtree.
    std::function<void(QTreeWidgetItem*)> collect = [&](QTreeWidgetItem* n) {
        if (n->isExpanded()) open << n;
        for (int i = 0; i < n->childCount(); ++i)
            collect(n->child(i));
    };
    collect(node);
    // The selection is changed quietly so that the move does not run the changing hook. The moved
    // node is reselected afterwards if it was selected before.
    m_tree->selectQuietly(nullptr);
    m_tree->insertBefore(m_tree->takeNode(node), target);
    for (QTreeWidgetItem* n : open)
        n->setExpanded(true);
    if (selected) m_tree->selectQuietly(node);
    // Each successful move writes the new order and links into the items immediately.
    writeTreeToList();
    return true;
}

bool TfrQList::moveSelectionBefore(QTreeWidgetItem* target) {
    return moveNode(selectedNode(), target);
}

void TfrQList::moveUp() {
    QTreeWidgetItem* node = selectedNode();
    if (!node) return;
    // The node is moved before the node that precedes it in pre-order. The first node has none, so
    // it triggers a message.
    QTreeWidgetItem* target = m_tree->preOrderPrevious(node);
    if (!target) {
        showMessage(this, u"You have to select any question node"_s);
        return;
    }
    moveNode(node, target);
}

void TfrQList::moveDown() {
    QTreeWidgetItem* node = selectedNode();
    if (!node) {
        showMessage(this, u"You have to select any question item first"_s);
        return;
    }
    QTreeWidgetItem* next = m_tree->nextSibling(node);
    if (!next) {
        showMessage(this, u"Last question"_s);
        return;
    }
    // The node must have a next sibling. The target is the node that follows that sibling in
    // pre-order, and it is null past the end of the tree.
    moveNode(node, m_tree->preOrderNext(next));
}

// --- delete, renumber, search -----------------------------------------------

void TfrQList::removeItem(TQuestion* item) {
    // The item is taken out of the questionnaire but kept alive in m_removed. That list is cleared
    // when the project is closed or loaded.
    m_removed.push_back(m_questionnaire->take(item));
}

void TfrQList::deleteItem() {
    QTreeWidgetItem* node = selectedNode();
    if (!node || !m_questionnaire) return;
    if (confirm(this, u"OK to delete this item?"_s, Buttons::YesNo) != Answer::Yes) return;
    // The method stops here if the changing handler refuses to let the selection go.
    if (!m_tree->selectNode(nullptr)) return;
    // The block's content moves up one level in its order; its end goes.
    while (node->childCount() > 0) {
        QTreeWidgetItem* child = node->child(0);
        TQuestion* item = QListTree::itemOf(child);
        node->removeChild(child);
        if (kindOf(*item) == BlockEnd) {
            delete child;
            removeItem(item);
        } else {
            m_tree->insertBefore(child, node);
        }
    }
    // The next sibling is selected after the delete, or the previous sibling if there is no next
    // one.
    QTreeWidgetItem* next = m_tree->nextSibling(node);
    if (!next) next = m_tree->previousSibling(node);
    TQuestion* item = QListTree::itemOf(node);
    delete m_tree->takeNode(node);
    removeItem(item);
    m_tree->expandAll();
    if (next) m_tree->selectNode(next);
}

void TfrQList::renumber() {
    if (!m_questionnaire) return;
    QTreeWidgetItem* keep = selectedNode();
    // The tree is written back first so that the questionnaire numbers the items in the order the
    // user sees.
    writeTreeToList();
    m_questionnaire->renumber();
    for (QTreeWidgetItem* n : m_tree->preOrder())
        UpdateTVNode(n);
    // Frame ids follow the item numbers, so the frame tree is rebuilt.
    buildCodeTree();
    if (keep) m_tree->selectQuietly(keep);
}

void TfrQList::search() {
    const QString text = m_searchEdit->text();
    bool ok = false;
    // Text that is empty or not a number becomes -1, and like 0 it ends the search silently.
    int number = text.toInt(&ok);
    if (!ok) number = -1;
    if (number <= 0) return;
    // The first node in pre-order with that number is selected.
    for (QTreeWidgetItem* n : m_tree->preOrder()) {
        if (numberOf(*QListTree::itemOf(n)) == number) {
            m_tree->selectNode(n);
            return;
        }
    }
    showMessage(this, u"Question number %1 not found"_s.arg(text));
}

void TfrQList::UpdateTVNode(QTreeWidgetItem* node) {
    try {
        TQuestion* item = QListTree::itemOf(node);
        // A node without an item is left unchanged. The caption and icon are set the same way as
        // in makeNode.
        if (!item) return;
        const QString text = nodeTextOf(*item);
        node->setText(0, text);
        node->setToolTip(0, text);
        node->setIcon(0, kindIcon(iconOf(*item)));
    } catch (...) {
        showMessage(this, u"QList.UpdateTVNode error "_s);
    }
}

// --- code frames ---------------------------------------------------------------

void TfrQList::buildCodeTree() {
    // The tree is cleared first, so each frame's node is created anew by updateCodeNode.
    m_codeTree->clear();
    if (!m_questionnaire) return;
    for (const auto& [id, frame] : m_questionnaire->frames)
        updateCodeNode(*frame);
    m_codeTree->expandAll();
}

void TfrQList::updateCodeNode(const TCodeFrame& frame) {
    QTreeWidgetItem* node = nullptr;
    // Frame nodes are matched by the frame id kept in the UserRole data. The caption is set only
    // when the node is created.
    for (int i = 0; i < m_codeTree->topLevelItemCount() && !node; ++i) {
        QTreeWidgetItem* n = m_codeTree->topLevelItem(i);
        if (n->data(0, Qt::UserRole).toInt() == frame.id) node = n;
    }
    if (!node) {
        node = new QTreeWidgetItem(m_codeTree);
        node->setText(0, QString::fromStdString(frame.CFNodeText()));
        node->setData(0, Qt::UserRole, frame.id);
    }
    // The code lines are always rebuilt, each as code=text, so code 1 with the text Yes shows as
    // 1=Yes.
    qDeleteAll(node->takeChildren());
    for (int i = 0; i < frame.count(); ++i) {
        auto* child = new QTreeWidgetItem(node);
        child->setText(
            0, u"%1=%2"_s.arg(frame.codeAtDef(i)).arg(QString::fromStdString(frame.getData(i))));
    }
}

bool TfrQList::topLevelCodeFrameSelected() const {
    QTreeWidgetItem* n = m_codeTree->currentItem();
    // Child nodes are codes rather than frames, so only a current, selected, top-level node
    // counts.
    return n && n->isSelected() && !n->parent();
}

TCodeFrame* TfrQList::selectedCodeFrame() const {
    if (!topLevelCodeFrameSelected() || !m_questionnaire) return nullptr;
    // Returns null when no frame node is selected or no project is open.
    return m_questionnaire->frames.find(m_codeTree->currentItem()->data(0, Qt::UserRole).toInt());
}

} // namespace zerol
