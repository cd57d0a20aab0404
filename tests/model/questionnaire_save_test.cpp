// Saving, renumbering and the tree links of a questionnaire.

#include "base/error.h"
#include "model/items.h"
#include "model/questionnaire.h"
#include "qdef_rows.h"

#include <gtest/gtest.h>

namespace zerol {
namespace {

// Creates an item of the given kind through CreateItem, sets its number and question text, and
// moves it into the questionnaire. It returns a reference to the stored item so a test can set
// more fields after adding it. The list order is the order of the calls, and the tests below rely
// on that order.
TQuestion& addItem(TQuestionnaire& q, int kind, int number, const char* text = "") {
    auto item = CreateItem(kind);
    item->Qnumber = number;
    item->setQText(text);
    return q.Add(std::move(item));
}

// With no items, save writes a single qdef row with Number 0. That row carries the project id and
// a Next_Sibling of 0. No frame rows and no option rows are written.
TEST(QuestionnaireSave, EmptyQuestionnaireWritesOnlyTheSettingsRow) {
    TQuestionnaire q("P7");
    MemTable qdef, frames, options;
    q.save(&qdef, &frames, &options);
    ASSERT_EQ(qdef.recordCount(), 1);
    qdef.first();
    EXPECT_EQ(qdef.field("Number").asInteger(), 0);
    EXPECT_EQ(qdef.field("Next_Sibling").asInteger(), 0);
    EXPECT_EQ(qdef.field("project_id").asString(), "P7");
    EXPECT_EQ(frames.recordCount(), 0);
    EXPECT_EQ(options.recordCount(), 0);
    // With a null definition table, the test only expects the call to return without throwing.
    q.save(nullptr, &frames, &options); // nothing to do without the definition table
}

// The qdef rows follow the list order, not the item numbers. The settings row (Number 0) comes
// last and carries the questionnaire's own flags.
TEST(QuestionnaireSave, RowsInListOrderWithTheQuestionnaireDisplayFlags) {
    TQuestionnaire q("P7");
    q.QnnrDefaults->Flags = flag::DisplayQName;
    addItem(q, 2, 4).Flags = flag::DisplayQTitle | flag::Required;
    addItem(q, 22, 2).Flags = flag::DisplayQTitle;
    // A raw flag value set directly. The row for item 3 is expected to keep exactly this value.
    addItem(q, 30, 3).Flags = 22;
    addItem(q, 26, 1);
    q.frames.setFrame(4, StringList{"1=Yes", "2=No"});
    q.frames.setFrame(-1, StringList{"5=Row"});

    MemTable qdef, frames, options;
    q.save(&qdef, &frames, &options);
    std::vector<std::string> rows;
    for (qdef.first(); !qdef.eof(); qdef.next())
        rows.push_back(qdef.field("Number").asString() + ":" + qdef.field("Flags").asString());
    // The expected Flags per row are the values save writes for each item's kind and for the
    // questionnaire defaults. Only the pairing of numbers and flags is checked here.
    EXPECT_EQ(rows, (std::vector<std::string>{"4:4608", "2:1024", "3:22", "1:512", "0:512"}));
    qdef.last();
    // The settings row's Next_Sibling is 4, the number of the first item in the list.
    EXPECT_EQ(qdef.field("Next_Sibling").asInteger(), 4);

    std::vector<std::string> frameRows;
    for (frames.first(); !frames.eof(); frames.next())
        frameRows.push_back(frames.field("Project_id").asString() + "|" +
                            frames.field("QNumber").asString() + "|" +
                            frames.field("Ord").asString() + "|" + frames.field("Code").asString() +
                            "|" + frames.field("RText").asString());
    // Frame rows come out by ascending QNumber, so frame -1 comes before frame 4. Ord is the
    // 1-based line position within its frame, and each "code=text" line splits into Code and
    // RText. Project_id is taken from the questionnaire.
    EXPECT_EQ(frameRows,
              (std::vector<std::string>{"P7|-1|1|5|Row", "P7|4|1|1|Yes", "P7|4|2|2|No"}));
}

// A frame line whose code part is not a number makes save throw ConvertError. The tables must stay
// as they were before the call.
TEST(QuestionnaireSave, RefusesAFrameLineThatIsNotACodeAndKeepsTheTables) {
    TQuestionnaire q("P7");
    addItem(q, 2, 1);
    q.frames.setFrame(1, StringList{"1=Yes", "one=No"});
    // The qdef table is pre-filled with two rows, so the test can see whether a failed save
    // changed it.
    auto qdef = test::qdefTable({{.number = 0, .nextSibling = 9}, {.number = 9}});
    MemTable frames;
    try {
        q.save(qdef.get(), &frames, nullptr);
        FAIL() << "saved a frame with a line that is not a code";
    } catch (const ConvertError& e) {
        EXPECT_STREQ(e.what(), "Code frame 1, line 2: \"one=No\" is not a code");
    }
    EXPECT_EQ(qdef->recordCount(), 2);

    // An item read outside the map writes its own frame: checked the same.
    q.frames.setFrame(1, StringList{"1=Yes"});
    TQuestion& own = addItem(q, 2, 2);
    // Clearing SharedFrames makes this item save its own CodeFrame instead of an entry in the
    // questionnaire's map.
    own.SharedFrames = nullptr;
    own.CodeFrame = std::make_unique<TCodeFrame>(2);
    own.CodeFrame->setText("two=No");
    // The shared frame is valid again, so the error must now come from the item's own frame.
    EXPECT_THROW(q.save(qdef.get(), &frames, nullptr), ConvertError);
    EXPECT_EQ(qdef->recordCount(), 2);
}

// remapReferences rewrites each "#n" as "#" followed by map[n]. For example, "#20" becomes "#2"
// because map[20] is 2, and "#03" reads as 3 and becomes "#1". A number after "$" is left alone.
// Numbers at or beyond the map size, overlong digit runs, signs and "*" forms stay unchanged. An
// in-range number whose entry is 0 becomes "#0".
TEST(Renumber, ReferencesInTexts) {
    // The map has 31 entries, so old numbers 0 to 30 can be mapped.
    std::vector<std::int32_t> map(31, 0);
    map[3] = 1;
    map[20] = 2;
    map[30] = 3;
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"Ask #20 and #30.", "Ask #2 and #3."},
        {"#20@3$30", "#2@3$30"},
        {"{#30}", "{#3}"},
        {"#20$#30", "#2$#3"},
        {"#@>3", "#@>3"},   // the item itself
        {"#Q5=1", "#Q5=1"}, // a reference by name
        {"#* and #**", "#* and #**"},
        {"#3*2 #*3", "#3*2 #*3"}, // digits and "*" mixed
        {"#99 #31", "#99 #31"},   // outside the map
        {"#12", "#0"},            // inside the map, no item
        {"#99999999999999999999", "#99999999999999999999"},
        {"#-3", "#-3"},
        {"ends with #", "ends with #"},
        {"#", "#"},
        {"no reference", "no reference"},
        {"#03", "#1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(remapReferences(c.text, map), c.expected) << c.text;
}

// renumber gives the items the numbers 1 to n in list order. It rewrites the references in the
// question text, name, options, ValidC and ValidB text, but not in the Validations text. It also
// moves the SyncC/SyncB links and the frame keys along with the numbers.
TEST(Renumber, ItemsFollowTheListOrder) {
    TQuestionnaire q("P1");
    TQuestion& a = addItem(q, 5, 10, "About #20 and #30");
    TQuestion& b = addItem(q, 4, 20, "Rows");
    TQuestion& c = addItem(q, 2, 30, "Codes");
    TQuestion& d = addItem(q, 2, 40, "Synced");
    a.setQName("L#30");
    a.setOptionsText("MinValue=#20\r\nAskIf=#30=1");
    a.setValidCText("#20=1");
    a.setValidBText("#30>2");
    a.Validations.setText("#30>1\\Check #30");
    d.SyncC = 30;
    q.frames.setFrame(-20, StringList{"1=Row"});
    q.frames.setFrame(30, StringList{"1=Yes"});
    q.frames.setFrame(77, StringList{"1=Orphan"});

    q.renumber();
    EXPECT_EQ(a.Qnumber, 1);
    EXPECT_EQ(b.Qnumber, 2);
    EXPECT_EQ(c.Qnumber, 3);
    EXPECT_EQ(d.Qnumber, 4);
    EXPECT_EQ(a.getQText(), "About #2 and #3");
    EXPECT_EQ(a.QName(), "L#3");
    EXPECT_EQ(a.getOptionsText(), "MinValue=#2\r\nAskIf=#3=1");
    EXPECT_EQ(a.getValidCText(), "#2=1");
    EXPECT_EQ(a.getValidBText(), "#3>2");
    EXPECT_EQ(a.getValidationDefs(), "#30>1\\Check #30"); // validations keep their numbers
    // SyncC 30 follows item 30 to its new number 3, so d still reads c's codes.
    EXPECT_EQ(d.SyncC, 3);
    EXPECT_EQ(d.getRCodesText(), "1=Yes");
    // b's battery frame was stored under -20. After renumbering it sits under -2, and b's SyncB is
    // -2.
    EXPECT_EQ(b.SyncB, -2);
    EXPECT_EQ(b.getBatteryText(), "1=Row");
    EXPECT_EQ(c.getRCodesText(), "1=Yes");
    // Frame 77 belongs to no item. The test expects it to end up under key 0.
    EXPECT_EQ(q.frames.find(0)->text(), "1=Orphan");
    EXPECT_EQ(q.frames.find(-2)->id, -2);
}

// FSize on a block start and on its end holds the partner's number. Here 5 becomes 1 and 9 becomes
// 2, so the start's FSize goes from 9 to 2 and the end's FSize from 5 to 1.
TEST(Renumber, BlockPartnersAndSmallQuestionnaires) {
    TQuestionnaire q("P1");
    TQuestion& start = addItem(q, 23, 5);
    TQuestion& end = addItem(q, 30, 9);
    start.FSize = 9;
    end.FSize = 5;
    q.renumber();
    EXPECT_EQ(start.FSize, 2);
    EXPECT_EQ(end.FSize, 1);

    TQuestionnaire one("P1");
    TQuestion& only = addItem(one, 2, 1, "#7 stays");
    one.renumber();
    // Number 7 does not belong to the single item, and the test expects the text to stay
    // unchanged.
    EXPECT_EQ(only.getQText(), "#7 stays");
    EXPECT_EQ(only.SyncC, 0);
}

// A snapshot of one item's tree fields, so a whole list can be checked with one EXPECT_EQ.
struct TreeRow {
    int number;
    int ord, parent, firstChild, nextSibling, flags;
};

std::vector<TreeRow> treeOf(const TQuestionnaire& q) {
    std::vector<TreeRow> r;
    for (int i = 0; i < q.count(); ++i)
        r.push_back(
            {q[i].Qnumber, q[i].Ord, q[i].Parent, q[i].First_Child, q[i].Next_Sibling, q[i].Flags});
    return r;
}

// gtest finds this operator== and PrintTo in the same namespace, so a failing comparison prints
// readable rows.
bool operator==(const TreeRow& a, const TreeRow& b) {
    return a.number == b.number && a.ord == b.ord && a.parent == b.parent &&
           a.firstChild == b.firstChild && a.nextSibling == b.nextSibling && a.flags == b.flags;
}

void PrintTo(const TreeRow& r, std::ostream* os) {
    *os << "{" << r.number << " ord " << r.ord << " parent " << r.parent << " first "
        << r.firstChild << " next " << r.nextSibling << " flags " << r.flags << "}";
}

// writeTreeLinks sets Ord to the 1-based list position. Kind 26 opens a block that runs up to the
// next kind 30; the items in between get the start's number as Parent, and the start gets its
// first child as First_Child. The start's Next_Sibling points past its end, and the end takes the
// opened kind as its Flags.
TEST(TreeLinks, FromTheListOrder) {
    TQuestionnaire q("P1");
    TQuestion& page = addItem(q, 26, 1);
    addItem(q, 2, 2);
    addItem(q, 30, 3);
    addItem(q, 2, 4);
    q.writeTreeLinks();
    EXPECT_EQ(
        treeOf(q),
        (std::vector<TreeRow>{
            {1, 1, 0, 2, 4, 0}, {2, 2, 1, 0, 3, 0}, {3, 3, 1, 0, 0, 26}, {4, 4, 0, 0, 0, 0}}));
    // opBlockEndOrder on the start holds the end item's Ord, here 3.
    EXPECT_EQ(page.getIntOptionValue(opBlockEndOrder), 3);
}

// Blocks close innermost first. Item 5 closes the page (flag 26), item 6 closes the if-block (22)
// and item 7 closes the loop (23). Each start's Next_Sibling is the item after its end.
TEST(TreeLinks, NestedBlocksEmptyBlocksAndUnclosedBlocks) {
    TQuestionnaire q("P1");
    TQuestion& loop = addItem(q, 23, 1);
    TQuestion& ifBlock = addItem(q, 22, 2);
    TQuestion& page = addItem(q, 26, 3);
    addItem(q, 4, 4);
    addItem(q, 30, 5);
    addItem(q, 30, 6);
    addItem(q, 30, 7);
    TQuestion& outer = addItem(q, 22, 8);
    TQuestion& open = addItem(q, 23, 9);
    // Items that do not end a block keep their own flags, here Required.
    addItem(q, 1, 10).Flags = flag::Required;
    q.writeTreeLinks();
    EXPECT_EQ(treeOf(q), (std::vector<TreeRow>{{1, 1, 0, 2, 8, 0},
                                               {2, 2, 1, 3, 7, 0},
                                               {3, 3, 2, 4, 6, 0},
                                               {4, 4, 3, 0, 5, 0},
                                               {5, 5, 3, 0, 0, 26},
                                               {6, 6, 2, 0, 0, 22},
                                               {7, 7, 1, 0, 0, 23},
                                               {8, 8, 0, 9, 0, 0},
                                               {9, 9, 8, 10, 0, 0},
                                               {10, 10, 9, 0, 0, flag::Required}}));
    EXPECT_EQ(loop.getIntOptionValue(opBlockEndOrder), 7);
    EXPECT_EQ(ifBlock.getIntOptionValue(opBlockEndOrder), 6);
    EXPECT_EQ(page.getIntOptionValue(opBlockEndOrder), 5);
    // Nothing closes the last two blocks: the loop is the if-block's last
    // child and holds the rest; no item there takes a block's kind.
    EXPECT_EQ(outer.getIntOptionValue(opBlockEndOrder), 9);
    EXPECT_EQ(open.getIntOptionValue(opBlockEndOrder), 10);
}

// When a block start is the last item, opBlockEndOrder holds its own Ord, 2, and First_Child stays
// 0.
TEST(TreeLinks, ABlockStartWithoutChildrenPointsAtItself) {
    TQuestionnaire q("P1");
    addItem(q, 1, 1);
    TQuestion& last = addItem(q, 26, 2);
    q.writeTreeLinks();
    EXPECT_EQ(last.getIntOptionValue(opBlockEndOrder), 2);
    EXPECT_EQ(last.First_Child, 0);
}

} // namespace
} // namespace zerol
