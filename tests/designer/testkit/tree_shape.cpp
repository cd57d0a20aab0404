/*
 * Writes the tree depth-first as number:kind, each item's children in brackets directly after it.
 */
#include "testkit/tree_shape.h"

#include "editor/qlist_tree.h"
#include "model/question.h"

#include <QTreeWidget>
#include <functional>

namespace zerol::test {

using namespace Qt::StringLiterals;

QString treeShape(const QTreeWidget& tree) {
    QString s;
    std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* n) {
        // A space goes before every item except the first and one just after '(', so after ')' a
        // space still follows.
        if (!s.isEmpty() && !s.endsWith(u'(')) s += u' ';
        const TQuestion* q = QListTree::itemOf(n);
        // itemOf must yield a question for every item; a null pointer here would be dereferenced.
        s += u"%1:%2"_s.arg(q->Qnumber).arg(q->QType());
        if (n->childCount() == 0) return;
        s += u'(';
        for (int i = 0; i < n->childCount(); ++i)
            walk(n->child(i));
        s += u')';
    };
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        walk(tree.topLevelItem(i));
    return s;
}

} // namespace zerol::test
