/*
 * Provides a tree widget of question nodes, each node holding a pointer to its item, plus tool
 * buttons that can drag a kind onto the tree. Changes of the current node go through a replacement
 * selection model that calls the tree's changing callback; on refusal it also swallows the
 * selection request of the same event. The quiet counter bypasses that check and keeps
 * selectionMoved silent. Drags become signals rather than moves: a button drag carries a kind and
 * ends in kindDropped, while a drag started inside the tree carries the tree's own mark and ends
 * in nodeDropped. Sibling and pre-order helpers let callers walk and reorder nodes.
 */
#include "editor/qlist_tree.h"

#include <QApplication>
#include <QDrag>
#include <QDragMoveEvent>
#include <QItemSelectionModel>
#include <QMimeData>
#include <QTimer>

namespace zerol {

using namespace Qt::StringLiterals;

namespace {

// A selection model that asks before the current node changes. A refused
// change also drops the selection request that comes with it.
class GuardedSelection final : public QItemSelectionModel {
public:
    GuardedSelection(QAbstractItemModel* model, QListTree* tree)
        : QItemSelectionModel(model, tree), m_tree(tree) {}

    void setCurrentIndex(const QModelIndex& index, SelectionFlags command) override {
        // A refusal needs a real change of index, no quiet bracket, a set changing callback, and
        // that callback returning false; setting the index already current always passes.
        if (index != currentIndex() && !m_tree->quiet() && m_tree->changing &&
            !m_tree->changing()) {
            refuseFor();
            return;
        }
        m_refused = false;
        QItemSelectionModel::setCurrentIndex(index, command);
    }

    void select(const QItemSelection& selection, SelectionFlags command) override {
        // While a refusal is in force every select request is dropped, so the refused click or key
        // cannot still move the highlight.
        if (m_refused) return;
        QItemSelectionModel::select(selection, command);
    }
    using QItemSelectionModel::select;

private:
    // The selection request of the same click or key follows at once; the
    // refusal covers it and ends with the event.
    void refuseFor() {
        m_refused = true;
        // The zero-delay timer fires once control is back in the event loop, after the rest of the
        // current event has been handled.
        QTimer::singleShot(0, this, [this] { m_refused = false; });
    }

    QListTree* m_tree;
    bool m_refused = false;
};

// Data role under which each node stores its item pointer as a quintptr in column 0.
constexpr int ItemRole = Qt::UserRole + 1;

} // namespace

QListTree::QListTree(QWidget* parent) : QTreeWidget(parent) {
    // This must come before the connection below, which attaches to the model installed here.
    setSelectionModel(new GuardedSelection(model(), this));
    setHeaderHidden(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setRootIsDecorated(true);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setUniformRowHeights(true);
    // The tree's own current-item signal stays with the selection model it
    // was made with; the one in use reports the moves.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        // Quiet selections do not report here; selectNode's clearing path emits once by itself
        // after leaving its quiet bracket.
        if (!quiet()) Q_EMIT selectionMoved();
    });
}

TQuestion* QListTree::itemOf(const QTreeWidgetItem* node) {
    if (!node) return nullptr;
    // A node with no stored value reads as 0, which gives a null item.
    return reinterpret_cast<TQuestion*>(node->data(0, ItemRole).value<quintptr>());
}

void QListTree::setItemOf(QTreeWidgetItem* node, TQuestion* item) {
    node->setData(0, ItemRole, QVariant::fromValue(reinterpret_cast<quintptr>(item)));
}

// The item's own selected mark is kept by the selection model the tree was
// made with, so the model in use is asked instead.
QTreeWidgetItem* QListTree::selectedNode() const {
    QTreeWidgetItem* node = currentItem();
    // A current node that is not selected, for instance after the selection was cleared, counts as
    // no selection.
    if (!node || !selectionModel()->isSelected(indexFromItem(node))) return nullptr;
    return node;
}

bool QListTree::selectNode(QTreeWidgetItem* node) {
    // Asking for the node already selected, including null when nothing is selected, succeeds
    // without calling changing.
    if (node == selectedNode()) return true;
    if (!node) {
        // Clearing asks changing itself, then clears quietly so the model's currentChanged does
        // not also emit, and reports exactly one selectionMoved.
        if (!quiet() && changing && !changing()) return false;
        ++m_quiet;
        selectionModel()->clear();
        --m_quiet;
        Q_EMIT selectionMoved();
        return true;
    }
    setCurrentItem(node, 0, QItemSelectionModel::ClearAndSelect);
    // The guarded model may refuse the move; comparing the current item afterwards is how a
    // refusal shows up.
    if (currentItem() != node) return false;
    scrollToItem(node);
    return true;
}

void QListTree::selectQuietly(QTreeWidgetItem* node) {
    ++m_quiet;
    if (node) {
        setCurrentItem(node, 0, QItemSelectionModel::ClearAndSelect);
        scrollToItem(node);
    } else {
        selectionModel()->clear();
    }
    --m_quiet;
}

QTreeWidgetItem* QListTree::lastDescendant(QTreeWidgetItem* node) {
    // Follows last children down: for A with children B and C, where C has child D, the result is
    // D; a null node gives null.
    while (node && node->childCount() > 0)
        node = node->child(node->childCount() - 1);
    return node;
}

QTreeWidgetItem* QListTree::previousSibling(QTreeWidgetItem* node) const {
    if (!node) return nullptr;
    QTreeWidgetItem* parent = node->parent();
    const int i = parent ? parent->indexOfChild(node) : indexOfTopLevelItem(node);
    // An index of 0 means the first position and -1 means not found; neither has a previous
    // sibling.
    if (i <= 0) return nullptr;
    return parent ? parent->child(i - 1) : topLevelItem(i - 1);
}

QTreeWidgetItem* QListTree::nextSibling(QTreeWidgetItem* node) const {
    if (!node) return nullptr;
    QTreeWidgetItem* parent = node->parent();
    const int i = parent ? parent->indexOfChild(node) : indexOfTopLevelItem(node);
    const int count = parent ? parent->childCount() : topLevelItemCount();
    // For the last of three siblings i is 2 and count is 3, so there is no next sibling.
    if (i < 0 || i + 1 >= count) return nullptr;
    return parent ? parent->child(i + 1) : topLevelItem(i + 1);
}

QTreeWidgetItem* QListTree::preOrderPrevious(QTreeWidgetItem* node) const {
    if (!node) return nullptr;
    // The node just before in pre-order is the deepest last descendant of the previous sibling;
    // without one it is the parent, which is null for the first top-level node.
    if (QTreeWidgetItem* before = previousSibling(node)) return lastDescendant(before);
    return node->parent();
}

QTreeWidgetItem* QListTree::preOrderNext(QTreeWidgetItem* node) const {
    if (!node) return nullptr;
    if (node->childCount() > 0) return node->child(0);
    // A childless node climbs until some ancestor has a next sibling; past the last leaf of the
    // last top-level node the loop reaches null.
    for (QTreeWidgetItem* n = node; n; n = n->parent()) {
        if (QTreeWidgetItem* after = nextSibling(n)) return after;
    }
    return nullptr;
}

QList<QTreeWidgetItem*> QListTree::preOrder() const {
    QList<QTreeWidgetItem*> nodes;
    // Held in a std::function so the lambda can call itself for each subtree.
    std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* n) {
        nodes << n;
        for (int i = 0; i < n->childCount(); ++i)
            walk(n->child(i));
    };
    for (int i = 0; i < topLevelItemCount(); ++i)
        walk(topLevelItem(i));
    return nodes;
}

QTreeWidgetItem* QListTree::takeNode(QTreeWidgetItem* node) {
    // The caller owns the returned node and its subtree.
    if (QTreeWidgetItem* parent = node->parent())
        return parent->takeChild(parent->indexOfChild(node));
    return takeTopLevelItem(indexOfTopLevelItem(node));
}

void QListTree::insertBefore(QTreeWidgetItem* node, QTreeWidgetItem* target) {
    if (!target) {
        addTopLevelItem(node);
    } else if (QTreeWidgetItem* parent = target->parent()) {
        // Inserting at target's index pushes target one place down, so node lands directly before
        // it under the same parent.
        parent->insertChild(parent->indexOfChild(target), node);
    } else {
        insertTopLevelItem(indexOfTopLevelItem(target), node);
    }
}

// --- drag and drop -------------------------------------------------------

void QListTree::startDrag(Qt::DropActions) {
    // Only the selected node can be dragged; the drag data holds the tree's mark, not the node,
    // and the drop side reads the selection.
    if (!selectedNode()) return;
    auto* mime = new QMimeData;
    mime->setData(QString::fromLatin1(NodeMimeType), ownMark());
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->setPixmap(selectedNode()->icon(0).pixmap(16, 16));
    drag->exec(Qt::MoveAction);
}

QByteArray QListTree::ownMark() const {
    // The tree's own address as decimal text, so a node drag from another tree does not match this
    // tree's mark.
    return QByteArray::number(reinterpret_cast<quintptr>(this));
}

bool QListTree::isOwnNode(const QMimeData* mime) const {
    return mime->hasFormat(QString::fromLatin1(NodeMimeType)) &&
           mime->data(QString::fromLatin1(NodeMimeType)) == ownMark();
}

int QListTree::kindOf(const QMimeData* mime) const {
    if (mime->hasFormat(QString::fromLatin1(KindMimeType))) {
        bool ok = false;
        const int kind =
            QString::fromLatin1(mime->data(QString::fromLatin1(KindMimeType))).toInt(&ok);
        // -1 when the format is missing or the payload is not an integer; callers treat any
        // negative kind as unusable.
        return ok ? kind : -1;
    }
    return -1;
}

void QListTree::dragEnterEvent(QDragEnterEvent* event) {
    const QMimeData* mime = event->mimeData();
    // Entry only checks the format; whether the spot under the pointer accepts the drop is decided
    // on each move.
    if (mime->hasFormat(QString::fromLatin1(KindMimeType)) || isOwnNode(mime)) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void QListTree::dragMoveEvent(QDragMoveEvent* event) {
    QTreeWidgetItem* target = itemAt(event->position().toPoint());
    const QMimeData* mime = event->mimeData();
    bool ok = false;
    if (mime->hasFormat(QString::fromLatin1(KindMimeType))) {
        const int kind = kindOf(mime);
        // An unset callback allows any target; a null target stands for the end of the top level.
        ok = kind >= 0 && (!canPlace || canPlace(kind, target));
    } else if (isOwnNode(mime)) {
        // A node drag is only offered while something is selected.
        ok = selectedNode() && (!canMoveSelection || canMoveSelection(target));
    }
    if (ok) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void QListTree::dropEvent(QDropEvent* event) {
    QTreeWidgetItem* target = itemAt(event->position().toPoint());
    const QMimeData* mime = event->mimeData();
    if (mime->hasFormat(QString::fromLatin1(KindMimeType))) {
        const int kind = kindOf(mime);
        // A kind drop is reported as a copy, so the button keeps its kind and the new item comes
        // from the kindDropped handler.
        event->setDropAction(Qt::CopyAction);
        event->accept();
        // The drop is accepted even for an unreadable kind, but only a non-negative kind is
        // signalled.
        if (kind >= 0) Q_EMIT kindDropped(kind, target);
        return;
    }
    if (isOwnNode(mime)) {
        // The move is carried out by the list; the drag itself removes nothing.
        event->setDropAction(Qt::CopyAction);
        event->accept();
        Q_EMIT nodeDropped(target);
        return;
    }
    event->ignore();
}

// --- type buttons --------------------------------------------------------

KindButton::KindButton(int kind, bool draggable, QWidget* parent)
    : QToolButton(parent), m_kind(kind), m_draggable(draggable) {}

void KindButton::mousePressEvent(QMouseEvent* event) {
    // The press point lets mouseMoveEvent measure how far the pointer has travelled before
    // starting a drag.
    m_pressAt = event->position().toPoint();
    QToolButton::mousePressEvent(event);
}

void KindButton::mouseMoveEvent(QMouseEvent* event) {
    // A drag starts only on a draggable button with the left button held and a travel of at least
    // the drag distance; with a distance of 10, moving 6 right and 3 down (Manhattan length 9)
    // stays an ordinary press.
    if (!m_draggable || !(event->buttons() & Qt::LeftButton) ||
        (event->position().toPoint() - m_pressAt).manhattanLength() <
            QApplication::startDragDistance()) {
        QToolButton::mouseMoveEvent(event);
        return;
    }
    // Releases the pressed look so the button does not appear held down during and after the drag.
    setDown(false);
    auto* mime = new QMimeData;
    mime->setData(QString::fromLatin1(KindMimeType), QByteArray::number(m_kind));
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->setPixmap(icon().pixmap(24, 24));
    drag->exec(Qt::CopyAction);
}

} // namespace zerol
