// The question list against a real survey server: loading the tree, the
// operations under the block rules, and saving.

#include "editor/qlist.h"
#include "editor/qlist_tree.h"
#include "model/question.h"
#include "model/questionnaire.h"
#include "testkit/recording_server.h"
#include "testkit/scripted_prompter.h"
#include "testkit/tree_shape.h"
#include "testkit/workspace.h"

#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QTreeWidget>

using namespace Qt::StringLiterals;
using namespace zerol;
using namespace zerol::test;

// Fixture for the question-list tests: initTestCase prepares one company shared by all tests, init
// builds a fresh list and prompter for each test, and open() gives each test its own project.
// Every prompt goes through the scripted prompter, and cleanup checks it.
class QListTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once: it starts the workspace and signs up a fresh company. A failure here stops the
    // whole run, because every test creates its projects under m_company.
    void initTestCase();
    // Runs before each test, so no selection, prompt script or server swap carries over from one
    // test to the next.
    void init();
    // Runs after each test and fails it if any prompt arrived with no scripted answer, or if a
    // scripted answer was never used.
    void cleanup();

    void loadBuildsTheTreeAndSelectsTheLastNode();
    void writingBackSetsTheLinks();
    void appendingABlockMakesItsEnd();
    void newNumbersFollowTheLargest_data();
    void newNumbersFollowTheLargest();
    void placementRule_data();
    void placementRule();
    void droppingATypeButtonObeysTheRule_data();
    void droppingATypeButtonObeysTheRule();
    void draggingANodeMovesIt();
    void moves_data();
    void moves();
    void deletingABlockKeepsItsItems();
    void copyTakesTextsAndFrames();
    void renumberFollowsTheTree();
    void searchFindsANumber_data();
    void searchFindsANumber();
    void codeFrameTreeListsTheFrames();
    void saveFailsWhenAnyUploadFails_data();
    void saveFailsWhenAnyUploadFails();
    void saveAndReopenGiveTheSameTree();
    void failedLoadSaysSo();
    void refusedChangeKeepsTheSelection();

private:
    // A list showing a project whose questionnaire holds these items.
    void open(const std::vector<ItemSpec>& items);
    // Renders the tree as "number:kind", with the children in parentheses, in tree order.
    QString treeShape() const;
    // Null when no node carries that question number.
    QTreeWidgetItem* node(int number) const;
    // 0 when nothing is selected; question numbers here start at 1.
    int selectedNumber() const;

    Workspace m_ws;
    // Set once in initTestCase and reused by every project the tests create.
    std::string m_company;
    // Set by open() and by failedLoadSaysSo; saveAndReopenGiveTheSameTree reads it back to reopen
    // the same project.
    std::string m_pid;
    std::unique_ptr<ScriptedPrompter> m_prompts;
    // Created after m_prompts in init and reset before m_prompts in cleanup.
    std::unique_ptr<TfrQList> m_list;
};

void QListTest::initTestCase() {
    QVERIFY2(m_ws.start(), qPrintable(m_ws.error()));
    m_company = Workspace::freshCompany("QLIST");
    QVERIFY2(m_ws.signUp(m_company), qPrintable(m_ws.error()));
}

void QListTest::init() {
    m_prompts = std::make_unique<ScriptedPrompter>();
    m_list = std::make_unique<TfrQList>();
    // The list starts on the workspace's own server; the save and load tests later swap in a
    // recording wrapper.
    m_list->setServer(m_ws.module);
    // A fixed size gives the rows on-screen rects, which the drag and click tests aim at.
    m_list->resize(400, 700);
}

void QListTest::cleanup() {
    // The list is destroyed before the prompter is checked, so any prompt raised during teardown
    // still counts.
    m_list.reset();
    QVERIFY2(m_prompts->unexpected.isEmpty(), qPrintable(m_prompts->unexpected.join(u"; "_s)));
    QVERIFY(m_prompts->allAnswered());
    m_prompts.reset();
}

void QListTest::open(const std::vector<ItemSpec>& items) {
    // Each call makes a new project, so no two tests share a questionnaire.
    m_pid = m_ws.createProject(m_company, "list test");
    QVERIFY2(!m_pid.empty(), qPrintable(m_ws.error()));
    QVERIFY(m_ws.storeQuestionnaire(m_pid, items));
    // Setting the project id is what loads it; Qnnr() stays null if the load fails.
    m_list->setPID(QString::fromStdString(m_pid));
    // QVERIFY in this helper only returns from the helper; QtTest still records the failure
    // against the calling test.
    QVERIFY(m_list->Qnnr());
}

QString QListTest::treeShape() const {
    // Qualified because the member of the same name hides the free function.
    return test::treeShape(*m_list->tree());
}

QTreeWidgetItem* QListTest::node(int number) const {
    // Pre-order walk that returns the first node whose question has the number.
    for (QTreeWidgetItem* n : m_list->tree()->preOrder())
        if (QListTree::itemOf(n)->Qnumber == number) return n;
    return nullptr;
}

int QListTest::selectedNumber() const {
    const TQuestion* q = m_list->selectedItem();
    return q ? q->Qnumber : 0;
}

// --- loading and writing back ---------------------------------------------

void QListTest::loadBuildsTheTreeAndSelectsTheLastNode() {
    // Specs are {number, kind, optional text}. Page 1 ends at its block end 3, so 2 sits inside
    // it. If block 5 holds only its end 6, so 5 is the last top-level node.
    open({{1, 26}, {2, 2, "Brand?"}, {3, 30}, {4, 2}, {5, 22}, {6, 30}});
    QCOMPARE(treeShape(), u"1:26(2:2 3:30) 4:2 5:22(6:30)"_s);
    // The last top-level node is a block here; its end is never the one chosen.
    QCOMPARE(selectedNumber(), 5);
    // A node label is the number, a dot, then the question text.
    QCOMPARE(node(2)->text(0), u"2.Brand?"_s);
    QVERIFY(node(1)->isExpanded());
}

void QListTest::writingBackSetsTheLinks() {
    open({{1, 26}, {2, 2}, {3, 30}, {4, 2}});
    // Turns the tree structure into links on the questionnaire items; 0 means no link.
    m_list->writeTreeToList();
    TQuestionnaire& q = *m_list->Qnnr();
    auto item = [&](int n) { return q.findNumber(n); };
    QCOMPARE(item(1)->First_Child, 2);
    QCOMPARE(item(2)->Next_Sibling, 3);
    QCOMPARE(item(2)->Parent, 1);
    QCOMPARE(item(1)->Next_Sibling, 4);
    QCOMPARE(item(4)->Next_Sibling, 0);
    // The block start records its end's position in tree order (3). The end carries its block's
    // kind (26) in Flags, and every Ord follows the pre-order position, as 4 does for item 4.
    QCOMPARE(item(1)->getIntOptionValue(opBlockEndOrder), 3);
    QCOMPARE(item(3)->Flags, 26);
    QCOMPARE(item(4)->Ord, 4);
}

// --- new items -----------------------------------------------------------

void QListTest::appendingABlockMakesItsEnd() {
    open({});
    // Appending a block adds both its start and its end, numbered 1 and 2 in an empty
    // questionnaire.
    m_list->appendItem(kind::IfBlock);
    QCOMPARE(treeShape(), u"1:22(2:30)"_s);
    const TQuestion* start = m_list->Qnnr()->findNumber(1);
    const TQuestion* end = m_list->Qnnr()->findNumber(2);
    // The two FSize values point at each other: the start holds its end's number (2), and the end
    // holds its start's number (1).
    QCOMPARE(start->FSize, 2);
    QCOMPARE(end->FSize, 1);
    QCOMPARE(end->Flags, 22);
    QCOMPARE(end->QName(), std::string("BE_#1"));
    QCOMPARE(end->getOptions("Title"), std::string("Block End to #1"));
    // The block start is selected, not its end.
    QCOMPARE(selectedNumber(), 1);
    QCOMPARE(m_list->Qnnr()->count(), 2);
}

void QListTest::newNumbersFollowTheLargest_data() {
    QTest::addColumn<int>("deleted");
    QTest::addColumn<int>("next");
    // The next number is the largest that remains plus one. Deleting 3 from 1..5 leaves 5 as the
    // largest, so the new item gets 6. Deleting 5 leaves 4, so the new item gets 5.
    QTest::newRow("a middle item deleted") << 3 << 6;
    QTest::newRow("the largest deleted") << 5 << 5;
}

void QListTest::newNumbersFollowTheLargest() {
    QFETCH(int, deleted);
    QFETCH(int, next);
    open({{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}});
    m_list->tree()->selectNode(node(deleted));
    // A scripted Yes answers the delete confirmation.
    m_prompts->answer(Answer::Yes);
    m_list->deleteItem();
    // Exactly one question was asked, with this wording.
    QCOMPARE(m_prompts->questions, QStringList{u"OK to delete this item?"_s});
    m_list->appendItem(kind::TextDisplay);
    QCOMPARE(selectedNumber(), next);
}

// --- placement -----------------------------------------------------------

void QListTest::placementRule_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("inPage");
    QTest::addColumn<bool>("allowed");
    // These kinds are refused inside a page and accepted elsewhere.
    for (int k : {18, 21, 22, 23, 26, 28, 31, 32, 33, 34}) {
        QTest::addRow("kind %d in a page", k) << k << true << false;
        QTest::addRow("kind %d outside", k) << k << false << true;
    }
    // These kinds are accepted even inside a page.
    for (int k : {0, 1, 2, 4, 5, 7, 9, 16, 19})
        QTest::addRow("kind %d in a page", k) << k << true << true;
    // A block end is never placed by hand, inside a page or not.
    QTest::newRow("block end in a page") << 30 << true << false;
    QTest::newRow("block end outside") << 30 << false << false;
}

void QListTest::placementRule() {
    QFETCH(int, kind);
    QFETCH(bool, inPage);
    QFETCH(bool, allowed);
    open({{1, 26}, {2, 2}, {3, 30}, {4, 22}, {5, 2}, {6, 30}});
    // "Outside" is tested against node 5, which sits inside If block 4, so the rule depends only
    // on being in a page. Node 2 sits inside page 1.
    QCOMPARE(TfrQList::canPlace(kind, inPage ? node(2) : node(5)), allowed);
}

void QListTest::droppingATypeButtonObeysTheRule_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("Page") << 26 << false;
    QTest::newRow("If") << 22 << false;
    QTest::newRow("Loop") << 23 << false;
    QTest::newRow("Jump to") << 21 << false;
    QTest::newRow("Variable") << 18 << false;
    QTest::newRow("Quota") << 31 << false;
    QTest::newRow("Section") << 28 << false;
    QTest::newRow("Choice") << 2 << true;
}

void QListTest::droppingATypeButtonObeysTheRule() {
    QFETCH(int, kind);
    QFETCH(bool, accepted);
    open({{1, 26}, {2, 2}, {3, 30}});
    // The list must be shown and exposed before drag events reach a viewport with real geometry.
    m_list->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_list.get()));
    QTreeWidget* tree = m_list->tree();
    // Aims at the page's block end, so a drop lands inside the page, just before its end.
    const QPoint at = tree->visualItemRect(node(3)).center();
    QMimeData mime;
    // A type-button drag carries the kind as decimal text under KindMimeType.
    mime.setData(QString::fromLatin1(KindMimeType), QByteArray::number(kind));
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tree->viewport(), &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tree->viewport(), &move);
    // The acceptance of the move event is the drop decision the user would see.
    QCOMPARE(move.isAccepted(), accepted);
    if (!accepted) {
        // A refused drop adds nothing even when delivered.
        QCOMPARE(m_list->dropKind(kind, node(3)), nullptr);
        QCOMPARE(treeShape(), u"1:26(2:2 3:30)"_s);
        return;
    }
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tree->viewport(), &drop);
    // The new choice takes the next number, 4, and goes before the end, inside the page.
    QCOMPARE(treeShape(), u"1:26(2:2 4:2 3:30)"_s);
    QCOMPARE(selectedNumber(), 4);
}

void QListTest::draggingANodeMovesIt() {
    // Starting shape is 1:2 2:26(3:30) 4:22(5:30).
    open({{1, 2}, {2, 26}, {3, 30}, {4, 22}, {5, 30}});
    m_list->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_list.get()));
    QTreeWidget* tree = m_list->tree();
    QMimeData mime;
    // A node drag carries only ownMark() from this tree; the node that moves is the one currently
    // selected.
    mime.setData(QString::fromLatin1(NodeMimeType), m_list->tree()->ownMark());
    auto dragOnto = [&](int number) {
        const QPoint at = tree->visualItemRect(node(number)).center();
        QDragEnterEvent enter(at, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(tree->viewport(), &enter);
        QDragMoveEvent move(at, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(tree->viewport(), &move);
        // Returns whether the drop was allowed; a refused move never delivers the drop.
        if (!move.isAccepted()) return false;
        QDropEvent drop(at, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(tree->viewport(), &drop);
        return true;
    };
    // An If block may not go into a page.
    m_list->tree()->selectNode(node(4));
    // Target 3 is the page's end, so If block 4 would land inside the page.
    QVERIFY(!dragOnto(3));
    // A question may; it keeps its selection.
    m_list->tree()->selectNode(node(1));
    QVERIFY(dragOnto(3));
    // Question 1 moved into the page just before its end.
    QCOMPARE(treeShape(), u"2:26(1:2 3:30) 4:22(5:30)"_s);
    QCOMPARE(selectedNumber(), 1);
    // A block dropped onto its own content does not move.
    m_list->tree()->selectNode(node(2));
    // Node 1 is now inside page 2. The return value is ignored; only the unchanged shape matters.
    dragOnto(1);
    QCOMPARE(treeShape(), u"2:26(1:2 3:30) 4:22(5:30)"_s);
}

// --- moves -----------------------------------------------------------------

void QListTest::moves_data() {
    // Every row starts from the shape in start. page is the refusal shown when a move would put a
    // block into a page.
    QTest::addColumn<int>("selected"); // 0: none
    QTest::addColumn<bool>("down");
    QTest::addColumn<QString>("shape");
    QTest::addColumn<QString>("message");
    const QString start = u"1:2 2:22(3:2 4:2 5:30) 6:2 7:26(8:30) 9:22(10:30)"_s;
    const QString page = u"Pageblock cannot contain other blocks, or you can't move Block End"_s;
    // A question moving down into a block becomes its first child.
    QTest::newRow("down into a block")
        << 1 << true << u"2:22(1:2 3:2 4:2 5:30) 6:2 7:26(8:30) 9:22(10:30)"_s << QString();
    // Moving down from the last item before a block end leaves the block, right after it.
    QTest::newRow("down out of a block")
        << 4 << true << u"1:2 2:22(3:2 5:30) 4:2 6:2 7:26(8:30) 9:22(10:30)"_s << QString();
    // A block moves as a whole, with its content and end, past the next item.
    QTest::newRow("down a whole block")
        << 2 << true << u"1:2 6:2 2:22(3:2 4:2 5:30) 7:26(8:30) 9:22(10:30)"_s << QString();
    // Moving up past a block end enters the block, before the end.
    QTest::newRow("up into a block")
        << 6 << false << u"1:2 2:22(3:2 4:2 6:2 5:30) 7:26(8:30) 9:22(10:30)"_s << QString();
    // Moving up from a block's first child places the item before the block.
    QTest::newRow("up out of a block")
        << 3 << false << u"1:2 3:2 2:22(4:2 5:30) 6:2 7:26(8:30) 9:22(10:30)"_s << QString();
    // If block 9 would move up into page 7, so nothing moves and the page message is shown.
    QTest::newRow("up of an If into a page") << 9 << false << start << page;
    QTest::newRow("down of the last") << 9 << true << start << u"Last question"_s;
    QTest::newRow("up of the first")
        << 1 << false << start << u"You have to select any question node"_s;
    QTest::newRow("down with no selection")
        << 0 << true << start << u"You have to select any question item first"_s;
    // An upward move with no selection changes nothing and shows no message, unlike the downward
    // move.
    QTest::newRow("up with no selection") << 0 << false << start << QString();
}

void QListTest::moves() {
    QFETCH(int, selected);
    QFETCH(bool, down);
    QFETCH(QString, shape);
    QFETCH(QString, message);
    open({{1, 2}, {2, 22}, {3, 2}, {4, 2}, {5, 30}, {6, 2}, {7, 26}, {8, 30}, {9, 22}, {10, 30}});
    // A null node clears the selection.
    m_list->tree()->selectNode(selected ? node(selected) : nullptr);
    down ? m_list->moveDown() : m_list->moveUp();
    QCOMPARE(treeShape(), shape);
    // Each row expects either no message or exactly one.
    QCOMPARE(m_prompts->messages, message.isEmpty() ? QStringList() : QStringList{message});
    // The moved item stays selected, and a refused move keeps its selection too.
    if (selected) QCOMPARE(selectedNumber(), selected);
    if (message.isEmpty() && selected) {
        // The list follows the tree at once.
        const TQuestion* moved = m_list->Qnnr()->findNumber(selected);
        QCOMPARE(m_list->Qnnr()->indexOf(moved) + 1, moved->Ord);
    }
}

// --- delete, copy, renumber, search -----------------------------------------

void QListTest::deletingABlockKeepsItsItems() {
    // Loop 2 holds 3 and 4 and ends at 5.
    open({{1, 2}, {2, 23}, {3, 2}, {4, 2}, {5, 30}, {6, 2}});
    m_list->tree()->selectNode(node(2));
    // A No answer leaves the tree as it was.
    m_prompts->answer(Answer::No);
    m_list->deleteItem();
    QCOMPARE(treeShape(), u"1:2 2:23(3:2 4:2 5:30) 6:2"_s);
    m_prompts->answer(Answer::Yes);
    m_list->deleteItem();
    // The block start and its end go; their contents move up to top level in place.
    QCOMPARE(treeShape(), u"1:2 3:2 4:2 6:2"_s);
    // Selection moves to the node that followed the block.
    QCOMPARE(selectedNumber(), 6);
    QCOMPARE(m_list->Qnnr()->count(), 4);
    QVERIFY(!m_list->Qnnr()->findNumber(5));
}

void QListTest::copyTakesTextsAndFrames() {
    open({{1, 2, "Which brand?"}, {2, 18}, {3, 2}});
    TQuestion* source = m_list->Qnnr()->findNumber(1);
    // The validity text and the Required flag are set after loading, so the copy shows which
    // fields carry over.
    source->setValidCText("#3=1");
    source->setFlag(flag::Required, true);
    m_list->tree()->selectNode(node(1));
    m_list->copyItem();
    // The copy takes the next number, 4, and is inserted right after its source.
    QCOMPARE(treeShape(), u"1:2 4:2 2:18 3:2"_s);
    const TQuestion* copy = m_list->Qnnr()->findNumber(4);
    QCOMPARE(copy->getQText(), std::string("Which brand?"));
    QCOMPARE(copy->getValidCText(), std::string("#3=1"));
    QCOMPARE(copy->GetSyncC(), 1); // the source's code frame
    // The Required flag is not copied, though the texts are.
    QVERIFY(!copy->getFlag(flag::Required));
    QCOMPARE(selectedNumber(), 4);

    // A control item's copy keeps no frame of its source.
    m_list->tree()->selectNode(node(2));
    // Item 2 is kind 18, a Variable in the drop test; its copy gets number 5.
    m_list->copyItem();
    const TQuestion* control = m_list->Qnnr()->findNumber(5);
    QCOMPARE(control->SyncB, 0);
    QCOMPARE(control->SyncC, 0);
}

void QListTest::renumberFollowsTheTree() {
    // Numbers 10..40 and a text reference to #30 test renumbering.
    open({{10, 2, "First #30"}, {20, 26}, {30, 2}, {40, 30}});
    m_list->tree()->selectNode(node(30));
    m_list->renumber();
    // Numbers become 1..4 in tree order.
    QCOMPARE(treeShape(), u"1:2 2:26(3:2 4:30)"_s);
    // References in the question text follow the renumbering, so #30 becomes #3.
    QCOMPARE(m_list->Qnnr()->findNumber(1)->getQText(), std::string("First #3"));
    QCOMPARE(node(1)->text(0), u"1.First #3"_s);
    // Selection stays on the same item under its new number.
    QCOMPARE(selectedNumber(), 3);
    // The page's FSize follows its end's new number.
    QCOMPARE(m_list->Qnnr()->findNumber(2)->FSize, 4);
}

void QListTest::searchFindsANumber_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("message");
    QTest::newRow("found inside a block") << u"3"_s << 3 << QString();
    // An unknown number shows a message and keeps the selection.
    QTest::newRow("not there") << u"99"_s << 4 << u"Question number 99 not found"_s;
    // Zero and empty text search nothing: no message, and the selection is unchanged.
    QTest::newRow("zero") << u"0"_s << 4 << QString();
    QTest::newRow("empty") << QString() << 4 << QString();
}

void QListTest::searchFindsANumber() {
    QFETCH(QString, text);
    QFETCH(int, selected);
    QFETCH(QString, message);
    // 5 is listed before 4, so the tree is 1 2(3 5) 4, and 4 is the last top-level node selected
    // on load.
    open({{1, 2}, {2, 26}, {3, 2}, {5, 30}, {4, 2}});
    QCOMPARE(selectedNumber(), 4);
    m_list->searchEdit()->setText(text);
    m_list->search();
    QCOMPARE(selectedNumber(), selected);
    QCOMPARE(m_prompts->messages, message.isEmpty() ? QStringList() : QStringList{message});
}

void QListTest::codeFrameTreeListsTheFrames() {
    open({{1, 2}, {2, 2}});
    TQuestionnaire& q = *m_list->Qnnr();
    StringList codes;
    codes.add("1=Yes");
    codes.add("2=No");
    // The frame is set after load, before the code tree is read, so the tree is built from the
    // current frames.
    q.frames.setFrame(1, codes);
    QTreeWidget* frames = m_list->codeTree();
    // Both choices have a frame; the first got its codes.
    QCOMPARE(frames->topLevelItemCount(), 2);
    // Each choice gets a top-level entry "number: ", with its code lines as children.
    QCOMPARE(frames->topLevelItem(0)->text(0), u"1: "_s);
    QCOMPARE(frames->topLevelItem(1)->childCount(), 0);
    QCOMPARE(frames->topLevelItem(0)->childCount(), 2);
    QCOMPARE(frames->topLevelItem(0)->child(1)->text(0), u"2=No"_s);
    frames->setCurrentItem(frames->topLevelItem(0)->child(0));
    // A code line is not a top-level frame.
    QVERIFY(!m_list->topLevelCodeFrameSelected());
    frames->setCurrentItem(frames->topLevelItem(0));
    // Selecting the top-level entry gives the questionnaire's own frame for question 1.
    QCOMPARE(m_list->selectedCodeFrame(), q.frames.find(1));
}

// --- saving -----------------------------------------------------------------

void QListTest::saveFailsWhenAnyUploadFails_data() {
    QTest::addColumn<QString>("failing");
    QTest::newRow("definitions") << u"UploadQDef"_s;
    QTest::newRow("code options") << u"UploadCodeOptions"_s;
    QTest::newRow("code frames") << u"UploadCodeFrames"_s;
    QTest::newRow("none") << QString();
}

void QListTest::saveFailsWhenAnyUploadFails() {
    QFETCH(QString, failing);
    open({{1, 2}});
    // Wraps the workspace server; calls named in failing are made to fail.
    auto recording = std::make_shared<RecordingServer>(m_ws.module);
    if (!failing.isEmpty()) recording->failing << failing;
    m_list->setServer(recording);
    // Saving succeeds only when none of the listed uploads fails; any one failing alone makes it
    // return false.
    QCOMPARE(m_list->SaveToQuestionnaire(), failing.isEmpty());
}

void QListTest::saveAndReopenGiveTheSameTree() {
    open({{1, 2}});
    // After item 1 this appends Page 2 (end 3), choice 4, If 5 (end 6), Loop 7 (end 8), kind 4 as
    // 9 and Section 10. Section gets no end.
    for (int k : {26, 2, 22, 23, 4, 28})
        m_list->appendItem(k);
    m_list->tree()->selectNode(node(4)); // the choice after the page
    m_list->moveUp();                    // goes into the page
    const QString before = treeShape();
    QVERIFY(m_list->SaveToQuestionnaire());
    // An empty id clears the questionnaire and the tree.
    m_list->setPID(QString());
    QVERIFY(!m_list->Qnnr());
    QCOMPARE(m_list->tree()->topLevelItemCount(), 0);
    // Reloads from the server, so matching shapes show the save kept the structure.
    m_list->setPID(QString::fromStdString(m_pid));
    QCOMPARE(treeShape(), before);
    // The server's stored copy has the same structure, with choice 4 inside the page.
    QCOMPARE(QString::fromStdString(Workspace::shape(*m_ws.fetch(m_pid))),
             u"1:2 2:26(4:2 3:30) 5:22(6:30) 7:23(8:30) 9:4 10:28"_s);
}

void QListTest::failedLoadSaysSo() {
    auto recording = std::make_shared<RecordingServer>(m_ws.module);
    // The code-options download fails while the project loads.
    recording->failing << u"GetCodeOptions"_s;
    m_list->setServer(recording);
    m_pid = m_ws.createProject(m_company, "unreadable");
    m_list->setPID(QString::fromStdString(m_pid));
    // The failure gives one message naming the project.
    QCOMPARE(m_prompts->messages,
             QStringList{u"Cannot open project "_s + QString::fromStdString(m_pid)});
    QVERIFY(!m_list->Qnnr());
    // The id is kept even though nothing loaded.
    QCOMPARE(m_list->pid(), QString::fromStdString(m_pid));
}

void QListTest::refusedChangeKeepsTheSelection() {
    open({{1, 2}, {2, 2}, {3, 2}});
    m_list->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_list.get()));
    int changes = 0;
    // Counts each treeChanged signal, to show that refused changes emit none.
    connect(m_list.get(), &TfrQList::treeChanged, m_list.get(), [&] { ++changes; });
    bool allow = false;
    int asked = 0;
    // The handler is asked before each selection change and vetoes it while allow is false.
    m_list->setChangingHandler([&] {
        ++asked;
        return allow;
    });
    QTreeWidget* tree = m_list->tree();
    QCOMPARE(selectedNumber(), 3);
    // A click, a key and a call from code are all refused.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node(1)).center());
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_Up);
    // A change requested from code is vetoed too, and selectNode reports it by returning false.
    QVERIFY(!m_list->tree()->selectNode(node(2)));
    QCOMPARE(selectedNumber(), 3);
    // At least three refusals were asked for; a single attempt may ask more than once.
    QVERIFY(asked >= 3);
    QCOMPARE(changes, 0);
    allow = true;
    QTest::qWait(1); // the refusal ends with its event
    // With allow true, the same click goes through and changes the tree exactly once.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node(1)).center());
    QCOMPARE(selectedNumber(), 1);
    QCOMPARE(changes, 1);
}

// Creates the application and runs the slots in declaration order; the moc include is needed
// because the Q_OBJECT class lives in this .cpp file.
QTEST_MAIN(QListTest)
#include "qlist_test.moc"
