#pragma once
// The question tree of the question list. Every node carries its item; the
// tree asks before its selection moves (a refusal keeps the selection where
// it is), and it turns drags into two requests, "a new item of this kind
// before that node" and "the selected node before that node", that the
// question list carries out under its placement rule.

#include <QToolButton>
#include <QTreeWidget>
#include <functional>

namespace zerol {

class TQuestion;

// The mime type of a dragged type button: its kind as decimal text.
inline constexpr const char* KindMimeType = "application/x-zerol-kind";
// The mime type of a node dragged inside the tree: it carries the tree's
// mark (ownMark()), the node is the tree's selection.
inline constexpr const char* NodeMimeType = "application/x-zerol-node";

class QListTree : public QTreeWidget {
    Q_OBJECT
public:
    explicit QListTree(QWidget* parent = nullptr);

    static TQuestion* itemOf(const QTreeWidgetItem* node);
    static void setItemOf(QTreeWidgetItem* node, TQuestion* item);

    // Asked before the selection moves; false keeps it.
    std::function<bool()> changing;
    // Whether an item of this kind may go before this node (null: the end
    // of the top level).
    std::function<bool(int kind, QTreeWidgetItem* target)> canPlace;
    // Whether the selected node may move before this node.
    std::function<bool(QTreeWidgetItem* target)> canMoveSelection;

    QTreeWidgetItem* selectedNode() const;
    // Selects through the changing question; false when refused.
    bool selectNode(QTreeWidgetItem* node);
    // Selects without asking and without reporting a change (used while the
    // list rearranges nodes itself).
    void selectQuietly(QTreeWidgetItem* node);
    bool quiet() const { return m_quiet > 0; }

    // Pre-order walking.
    static QTreeWidgetItem* lastDescendant(QTreeWidgetItem* node);
    QTreeWidgetItem* preOrderPrevious(QTreeWidgetItem* node) const;
    QTreeWidgetItem* preOrderNext(QTreeWidgetItem* node) const;
    QTreeWidgetItem* nextSibling(QTreeWidgetItem* node) const;
    QTreeWidgetItem* previousSibling(QTreeWidgetItem* node) const;
    // Every node in pre-order.
    QList<QTreeWidgetItem*> preOrder() const;
    // Takes a node (with its subtree) out of the tree.
    QTreeWidgetItem* takeNode(QTreeWidgetItem* node);
    // Puts a node before target, or at the end of the top level.
    void insertBefore(QTreeWidgetItem* node, QTreeWidgetItem* target);

Q_SIGNALS:
    void kindDropped(int kind, QTreeWidgetItem* target);
    void nodeDropped(QTreeWidgetItem* target);
    // The selection has moved (not sent for quiet selections).
    void selectionMoved();

protected:
    void startDrag(Qt::DropActions actions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    int kindOf(const QMimeData* mime) const;
    bool isOwnNode(const QMimeData* mime) const;

public:
    // What a node drag of this tree carries.
    QByteArray ownMark() const;

private:
    int m_quiet = 0;
};

// A button of the type tool bar: a click appends an item of its kind, a
// drag carries the kind onto the tree.
class KindButton : public QToolButton {
    Q_OBJECT
public:
    KindButton(int kind, bool draggable, QWidget* parent = nullptr);
    int kind() const { return m_kind; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    int m_kind;
    bool m_draggable;
    QPoint m_pressAt;
};

} // namespace zerol
