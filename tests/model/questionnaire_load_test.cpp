// Reading a questionnaire from its definition rows, and the stored form of
// single items.

#include "base/error.h"
#include "model/items.h"
#include "model/questionnaire.h"
#include "qdef_rows.h"

#include <gtest/gtest.h>

namespace zerol {
namespace {

using test::QDefRow;

// Checks how TQuestionnaire::load turns definition rows into items and how single items load and
// save a row. With row 0, loading walks the links from its nextSibling. It goes into firstChild
// and then on to each nextSibling, and stops at an unknown or already read number. Without row 0,
// rows are read in order. Loaded items share the questionnaire's frames, and each frame is read
// once. The ItemRow tests use LoadRow and SaveRow directly, with no frame map.
std::vector<int> numbers(const TQuestionnaire& q) {
    std::vector<int> r;
    for (int i = 0; i < q.count(); ++i)
        r.push_back(q[i].Qnumber);
    return r;
}

TEST(QuestionnaireLoad, FollowsTheTreeLinks) {
    struct Case {
        const char* name;
        std::vector<QDefRow> rows;
        std::vector<int> expected;
    };
    // Each case gives the rows in any order and the item numbers expected in reading order.
    const Case cases[] = {
        {"siblings",
         {{.number = 9}, {.number = 0, .nextSibling = 5}, {.number = 5, .nextSibling = 9}},
         {5, 9}},
        {"block",
         {{.number = 0, .nextSibling = 3},
          {.number = 3, .kind = 22, .firstChild = 4, .nextSibling = 7},
          {.number = 4, .parent = 3, .nextSibling = 6},
          {.number = 6, .kind = 30, .parent = 3},
          {.number = 7}},
         {3, 4, 6, 7}},
        {"stops at a number without a row",
         {{.number = 0, .nextSibling = 1}, {.number = 1, .nextSibling = 8}, {.number = 2}},
         {1}},
        // A sibling link back to an item already read would loop forever.
        {"stops at a link that loops back",
         {{.number = 0, .nextSibling = 1},
          {.number = 1, .kind = 26, .firstChild = 2, .nextSibling = 3},
          {.number = 2, .parent = 1, .nextSibling = 3},
          {.number = 3, .kind = 30, .parent = 1}},
         {1, 2, 3}},
        {"self link", {{.number = 0, .nextSibling = 4}, {.number = 4, .nextSibling = 4}}, {4}},
        {"empty", {{.number = 0}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto qdef = test::qdefTable(c.rows);
        TQuestionnaire q("P1");
        // Each loaded item must be in design mode and point at the questionnaire's frame set.
        q.load(*qdef, nullptr);
        EXPECT_EQ(numbers(q), c.expected);
        for (int i = 0; i < q.count(); ++i) {
            EXPECT_TRUE(q[i].DesignMode);
            EXPECT_EQ(q[i].SharedFrames, &q.frames);
        }
    }
}

TEST(QuestionnaireLoad, FlatLoadWithoutRowZero) {
    // The -1 row comes before any item and is skipped. The -2 row follows item 8 and is read into
    // that item.
    auto qdef = test::qdefTable({{.number = -1, .text = "before any item"},
                                 {.number = 7, .kind = 2, .text = "Seven", .codeFrame = "1=A"},
                                 {.number = 8, .kind = 4, .text = "Eight", .battery = "1=Row"},
                                 {.number = -2, .kind = 4, .text = "More for eight"}});
    TQuestionnaire q("P1");
    q.load(*qdef, nullptr);
    ASSERT_EQ(q.count(), 2);
    EXPECT_EQ(q[0].getQText(), "Seven");
    EXPECT_EQ(q[0].getRCodesText(), "1=A");
    // The row after item 8 is read into it, on its own frames.
    EXPECT_EQ(q[1].Qnumber, -2);
    EXPECT_EQ(q[1].getQText(), "More for eight");
    EXPECT_EQ(q[1].SharedFrames, nullptr);
    EXPECT_EQ(q.frames.count(), 2);
}

TEST(QuestionnaireLoad, ReadsFramesOnceAndSharesThem) {
    // Item 2 links its codes to frame 1, so its own code frame text is never read. Item 4 reuses
    // the battery of item 3 and the codes of item 1. That gives just 2 frames: 1 and -3.
    auto qdef = test::qdefTable(
        {{.number = 0, .nextSibling = 1},
         {.number = 1, .kind = 2, .nextSibling = 2, .codeFrame = "1=Yes\r\n2=No"},
         {.number = 2, .kind = 2, .nextSibling = 3, .syncC = 1, .codeFrame = "9=Ignored"},
         {.number = 3, .kind = 4, .nextSibling = 4, .battery = "1=Tea\r\n2=Coffee"},
         {.number = 4, .kind = 16, .syncB = -3, .syncC = 1}});
    // Options are keyed by frame id and code. Code 2 of frames 1 and -3 is the second entry in
    // each, which codeItem(1) returns.
    auto options = test::codeOptionsTable({{1, 2, "Title", "No way"}, {-3, 2, "Min", "1"}});
    TQuestionnaire q("P1");
    q.load(*qdef, options.get());
    ASSERT_EQ(q.count(), 4);
    EXPECT_EQ(q.frames.count(), 2);
    EXPECT_EQ(q[1].codeFrameInUse(), q.frames.find(1));
    EXPECT_EQ(q[1].getRCodesText(), "1=Yes\r\n2=No");
    EXPECT_EQ(q[3].getBatteryText(), "1=Tea\r\n2=Coffee");
    EXPECT_EQ(q[3].codeFrameInUse(), q.frames.find(1));
    EXPECT_EQ(q.frames.find(1)->codeItem(1)->value("Title"), "No way");
    EXPECT_EQ(q.frames.find(-3)->codeItem(1)->value("Min"), "1");
}

TEST(QuestionnaireLoad, MissingColumnLeavesTheQuestionnaireAsItWas) {
    // The first load sets up a known state to compare against after the failed load.
    auto good = test::qdefTable({{.number = 0, .nextSibling = 1}, {.number = 1, .text = "Kept"}});
    TQuestionnaire q("P1");
    q.load(*good, nullptr);
    MemTable bad;
    // A table with only the Number column makes the load throw. The earlier item and its text must
    // survive untouched.
    bad.addField("Number", FieldType::Integer);
    bad.open();
    bad.appendRecord({0});
    EXPECT_THROW(q.load(bad, nullptr), Error);
    ASSERT_EQ(q.count(), 1);
    EXPECT_EQ(q[0].getQText(), "Kept");
}

TEST(ItemRow, StoredFlagsAndOptionsWinOverTheKindMapping) {
    // Kind 3 maps to class 3, but the stored flags of 0 win. The item reads back as QType 2
    // without MultiSelect.
    auto qdef = test::qdefTable({{.number = 3, .kind = 3, .flags = 0, .options = "Title=T"}});
    qdef->first();
    auto q = CreateItem(3);
    q->LoadRow(*qdef, nullptr, nullptr);
    EXPECT_EQ(q->QType(), 2);
    EXPECT_FALSE(q->getFlag(flag::MultiSelect));

    // Kind 17 reads back as QType 16, and its stored options text is kept exactly.
    auto grid = test::qdefTable({{.number = 3, .kind = 17, .options = "Title=T"}});
    grid->first();
    auto g = CreateItem(17);
    g->LoadRow(*grid, nullptr, nullptr);
    EXPECT_EQ(g->QType(), 16);
    EXPECT_EQ(g->getOptionsText(), "Title=T");
}

TEST(ItemRow, PageStartRecordsWhetherItSharesItsBattery) {
    struct Case {
        int kind;
        int flags;
        const char* options;
    };
    // A class 26 row records its sharing as SubType 27 with ShareBattery set and 26 without it. A
    // class 22 row adds no SubType.
    const Case cases[] = {{26, flag::ShareBattery, "BlockEndOrder=4\r\nSubType=27"},
                          {26, 0, "BlockEndOrder=4\r\nSubType=26"},
                          {22, flag::ShareBattery, "BlockEndOrder=4"}};
    for (const Case& c : cases) {
        auto qdef = test::qdefTable(
            {{.number = 2, .kind = c.kind, .flags = c.flags, .options = "BlockEndOrder=4"}});
        qdef->first();
        auto q = CreateItem(c.kind);
        q->LoadRow(*qdef, nullptr, nullptr);
        EXPECT_EQ(q->getOptionsText(), c.options);
    }
}

TEST(ItemRow, WithoutAMapTheItemKeepsItsOwnFrames) {
    // A code link of 2 is stored, but with no frame map the item builds its own frames. The
    // battery takes the negative item number and the codes the positive one.
    auto qdef = test::qdefTable(
        {{.number = 6, .kind = 9, .syncC = 2, .battery = "1=Row", .codeFrame = "1=Low"}});
    qdef->first();
    TSCale q;
    q.LoadRow(*qdef, nullptr, nullptr);
    ASSERT_TRUE(q.Battery && q.CodeFrame);
    EXPECT_EQ(q.Battery->id, -6);
    EXPECT_EQ(q.CodeFrame->id, 6);
    EXPECT_EQ(q.getBatteryText(), "1=Row");
    EXPECT_EQ(q.getRCodesText(), "1=Low");
}

TEST(ItemRow, SaveWritesOnlyOwnFramesAndTheRankBatteryTwice) {
    // Frame 5 is the one the synced choice follows. Frame -7 is the battery the rank item finds by
    // its own number.
    TCodeFrames frames;
    frames.setFrame(5, StringList{"1=Yes"});
    frames.setFrame(-7, StringList{"1=Tea"});

    MemTable row;
    tables::defineQDef(row);
    row.open();

    TChoice synced;
    synced.Qnumber = 8;
    synced.SyncC = 5;
    synced.SharedFrames = &frames;
    row.append();
    // The synced choice writes its link but a null CodeFrame, while still reading its codes from
    // frame 5.
    synced.SaveRow(row, nullptr);
    row.post();
    EXPECT_TRUE(row.field("CodeFrame").isNull());
    EXPECT_EQ(row.field("SyncC").asInteger(), 5);
    EXPECT_EQ(synced.getRCodesText(), "1=Yes");

    // The rank item stores no links, yet it saves the battery id -7 as both SyncB and SyncC, with
    // that battery's text.
    auto rank = CreateItem(7);
    rank->Qnumber = 7;
    rank->SharedFrames = &frames;
    row.append();
    rank->SaveRow(row, nullptr);
    row.post();
    EXPECT_EQ(row.field("SyncB").asInteger(), -7);
    EXPECT_EQ(row.field("SyncC").asInteger(), -7);
    EXPECT_EQ(row.field("Battery").asString(), "1=Tea");
}

} // namespace
} // namespace zerol
