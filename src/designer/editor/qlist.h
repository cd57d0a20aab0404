#pragma once
// The question list: the open project's questionnaire as a tree (every
// item a node; an If, Loop or Page block a parent whose last child is its
// block end), the code frames as a second tree, and the operations that
// keep the tree and the item list in step: add, insert by drag, copy,
// delete, move, renumber, search, load from the server and save to it.

#include "editor/zr_frame.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QAbstractButton;
class QLineEdit;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace zerol {

class MemTable;
class QListTree;
class TCodeFrame;

class TfrQList : public TzrFrame {
    Q_OBJECT
public:
    explicit TfrQList(QWidget* parent = nullptr);
    ~TfrQList() override;

    // Opens the project of that id (closing the open one); empty closes.
    void setPID(const QString& pid);
    QString pid() const { return m_pid; }
    void setTitle(const QString& title);
    // The owned questionnaire of the open project; null when none.
    TQuestionnaire* questionnaire() const { return m_questionnaire.get(); }

    TQuestion* selectedItem() const;
    QTreeWidgetItem* selectedNode() const;
    // Writes the tree back into the questionnaire and uploads its three
    // tables; true only when every upload succeeded.
    bool SaveToQuestionnaire();
    void CloseProject();

    // The user operations.
    QTreeWidgetItem* appendItem(int kind);
    QTreeWidgetItem* dropKind(int kind, QTreeWidgetItem* target);
    bool moveSelectionBefore(QTreeWidgetItem* target);
    void moveUp();
    void moveDown();
    void copyItem();
    void deleteItem();
    void renumber();
    void search();
    void UpdateTVNode(QTreeWidgetItem* node);

    // Whether an item of kind may be placed before target (null: at the end
    // of the top level).
    static bool canPlace(int kind, const QTreeWidgetItem* target);
    // The picture of an item's node.
    static int iconOf(const TQuestion& item);

    // Replaces the frame's own reaction to a coming selection change; the
    // handler answers whether the change may go ahead.
    void setChangingHandler(std::function<bool()> handler);
    // Writes the tree's order and links into the items.
    void writeTreeToList();

    QListTree* tree() const { return m_tree; }
    QTreeWidget* codeTree() const { return m_codeTree; }
    QAbstractButton* codeCopyButton() const { return m_codeCopy; }
    QAbstractButton* codeSyncButton() const { return m_codeSync; }
    QLineEdit* searchEdit() const { return m_searchEdit; }
    // True when a top-level node of the code-frame tree is selected.
    bool topLevelCodeFrameSelected() const;
    TCodeFrame* selectedCodeFrame() const;
    MemTable& qdefTable() const { return *m_qdf; }
    MemTable& codeOptionsTable() const { return *m_codeOptions; }
    MemTable& codeFramesTable() const { return *m_codeFrames; }

Q_SIGNALS:
    // The selection has moved.
    void treeChanged();

private:
    void buildLayout();
    bool loadProject();
    void buildTree();
    void buildCodeTree();
    void updateCodeNode(const TCodeFrame& frame);
    std::unique_ptr<TQuestion> newItem(int kind) const;
    int nextNumber() const;
    QTreeWidgetItem* insertItem(std::unique_ptr<TQuestion> item, QTreeWidgetItem* before);
    QTreeWidgetItem* makeNode(TQuestion* item) const;
    bool moveNode(QTreeWidgetItem* node, QTreeWidgetItem* target);
    void removeItem(TQuestion* item);
    bool ownChanging();
    void selectionMoved();

    QString m_pid;
    QString m_title;
    std::unique_ptr<TQuestionnaire> m_questionnaire;
    std::vector<std::unique_ptr<TQuestion>> m_removed;
    std::unique_ptr<MemTable> m_qdf;
    std::unique_ptr<MemTable> m_codeOptions;
    std::unique_ptr<MemTable> m_codeFrames;
    std::function<bool()> m_changing;
    bool m_ownReactions = true;

    QTabWidget* m_pages = nullptr;
    QListTree* m_tree = nullptr;
    QTreeWidget* m_codeTree = nullptr;
    QAbstractButton* m_codeCopy = nullptr;
    QAbstractButton* m_codeSync = nullptr;
    QLineEdit* m_searchEdit = nullptr;
};

} // namespace zerol
