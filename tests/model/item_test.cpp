// Items: kinds and their classes, entry codes, options, flags, NodeText and
// the frames an item uses.

#include "model/code_frames.h"
#include "model/items.h"

#include <gtest/gtest.h>

namespace zerol {
namespace {

// CreateItem picks the class from the kind. QType is the kind stored, and the SubType option keeps
// the kind asked for: 3 becomes a TChoice with QType 2 and the MultiSelect flag, 6 a TNumeric with
// QType 4 but SubType 6, and 15 and 17 grids report QType 16. Kinds with no class of their own,
// such as -1 and 99, become TQuestion and keep their kind.
TEST(Kinds, CreateItemMapsEntryCodesAndClasses) {
    struct Case {
        int kind;
        const char* cls;
        int qtype;
        int subType;
        bool multiSelect;
    };
    const Case cases[] = {
        {-1, "TQuestion", -1, -1, false},   {0, "TQuestion", 0, 0, false},
        {1, "TQuestion", 1, 1, false},      {2, "TChoice", 2, 2, false},
        {3, "TChoice", 2, 2, true},         {4, "TNumeric", 4, 4, false},
        {6, "TNumeric", 4, 6, false},       {7, "TNumeric", 7, 7, false},
        {5, "TOpenText", 5, 5, false},      {19, "TOpenText", 19, 19, false},
        {9, "TSCale", 9, 9, false},         {12, "TQuestion", 12, 12, false},
        {15, "TGrid", 16, 15, false},       {16, "TGrid", 16, 16, false},
        {17, "TGrid", 16, 17, false},       {18, "TControls", 18, 18, false},
        {21, "TControls", 21, 21, false},   {31, "TControls", 31, 31, false},
        {22, "TBlockStart", 22, 22, false}, {26, "TBlockStart", 26, 26, false},
        {30, "TQuestion", 30, 30, false},   {32, "TTradeOff", 32, 32, false},
        {34, "TRTime", 34, 34, false},      {99, "TQuestion", 99, 99, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        auto q = CreateItem(c.kind);
        EXPECT_STREQ(q->className(), c.cls);
        EXPECT_EQ(q->QType(), c.qtype);
        EXPECT_EQ(q->getIntOptionValue(opSubType), c.subType);
        EXPECT_EQ(q->getFlag(flag::MultiSelect), c.multiSelect);
    }
}

// The default constructors set the kind, and TGrid also writes SubType=16 into its options text.
TEST(Kinds, ConstructorsOfGridAndTradeOffSetTheirKind) {
    TGrid grid;
    EXPECT_EQ(grid.QType(), 16);
    EXPECT_EQ(grid.getOptionsText(), "SubType=16");
    EXPECT_EQ(TTradeOff().QType(), 32);
}

// KindCaptions lists 33 entries in display order, ending with -1 "Undefined". contains asks about
// a kind, not a position, so 32 is not found. Unknown kinds give "Unknown" and unknown option
// indexes an empty name.
TEST(Kinds, CaptionTables) {
    const TDisplayList& captions = KindCaptions();
    ASSERT_EQ(captions.count(), 33);
    EXPECT_EQ(captions.at(0), (TDisplayList::Entry{1, "Text Display"}));
    EXPECT_EQ(captions.at(1), (TDisplayList::Entry{19, "User Defined Form"}));
    EXPECT_EQ(captions.at(20), (TDisplayList::Entry{16, "Horinontal Grid"}));
    EXPECT_EQ(captions.at(32), (TDisplayList::Entry{-1, "Undefined"}));
    EXPECT_FALSE(captions.contains(32));
    EXPECT_EQ(QTypeText(5), "Simple Text");
    EXPECT_EQ(QTypeText(27), "Share Battery");
    EXPECT_EQ(QTypeText(10), "Unknown");
    EXPECT_EQ(OptionText(opPreText), "Pre_Text");
    EXPECT_EQ(OptionText(opInputPlaceHolder), "InputPlaceHolder");
    EXPECT_EQ(OptionText(26), "");
}

// Text that does not parse as an integer falls back to each option's default: ColumnNumber 2,
// SubType 4 (which 0 also gets), BlockEndOrder 0. Spaces around the digits are accepted.
TEST(Options, IntegerValuesAndTheirDefaults) {
    struct Case {
        const char* options;
        int k;
        int expected;
    };
    const Case cases[] = {
        {"", opColumnNumber, 2},
        {"ColumnNumber=abc", opColumnNumber, 2},
        {"ColumnNumber= 3 ", opColumnNumber, 3},
        {"", opSubType, 4},
        {"SubType=0", opSubType, 4},
        {"SubType=x", opSubType, 4},
        {"SubType=6", opSubType, 6},
        {"BlockEndOrder=x", opBlockEndOrder, 0},
        {"BlockEndOrder=12", opBlockEndOrder, 12},
        // Limits are expressions, not evaluated while the item is designed.
        {"MinValue=18", opMinValue, 0},
        {"StepValue=5", opStepValue, 1},
        {"ConstantSum=50", opConstantSum, 100},
        {"ResidualCode=99", opResidualCode, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        TNumeric q;
        q.setQType(4);
        // In design mode the limit options return their defaults (Min 0, Step 1, ConstantSum 100,
        // ResidualCode 0) whatever their text.
        q.DesignMode = true;
        q.setOptionsText(c.options);
        EXPECT_EQ(q.getIntOptionValue(c.k), c.expected);
    }
}

// getOptions finds a name in any letter case and trims the value, while getStringOptionValue
// returns the raw text. setOptions changes a known name in place and appends a new one. Index 40
// is out of range, so setting it does nothing and the count stays 4.
TEST(Options, TextAccess) {
    TQuestion q;
    q.setOptionsText("Title=  Hi \t\r\nAskIf=#3=1");
    EXPECT_EQ(q.getOptions("title"), "Hi");
    EXPECT_EQ(q.getStringOptionValue(opTitle), "  Hi \t");
    EXPECT_EQ(q.getOptions("Missing"), "");
    q.setOptions("Title", "");
    q.setOptions("Pre_Text", "kg");
    q.setIntOptionValue(opColumnNumber, 3);
    EXPECT_EQ(q.getOptionsText(), "Title=\r\nAskIf=#3=1\r\nPre_Text=kg\r\nColumnNumber=3");
    q.setStringOptionValue(40, "ignored");
    EXPECT_EQ(q.getStringOptionValue(40), "");
    EXPECT_EQ(q.Options.count(), 4);
}

// setFlag sets or clears single bits. getFlag is true when any bit of the mask is set, so
// SortB|Required is true with only SortB.
TEST(Item, FlagsAndLabel) {
    TQuestion q;
    q.setFlag(flag::Required, true);
    q.setFlag(flag::SortB, true);
    q.setFlag(flag::Required, false);
    EXPECT_EQ(q.Flags, flag::SortB);
    EXPECT_TRUE(q.getFlag(flag::SortB | flag::Required));

    // setQName keeps at most 20 bytes without splitting a UTF-8 character: seven three-byte
    // characters would be 21 bytes, so six (18 bytes) remain.
    q.setQName("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_EQ(q.QName(), "ABCDEFGHIJKLMNOPQRST");
    // Seven three-byte characters: the seventh would end past byte 20.
    q.setQName("가나다라마바사");
    EXPECT_EQ(q.QName(), "가나다라마바");
}

// NodeText is the number, "*" when required, ".", "[QName]" when named and "{AskIf}" trimmed when
// set. Then comes the Title, or else the text with its lines joined by a space and cut short. A
// kind-30 item without a title shows "Block end to #" and its FSize.
TEST(Item, NodeText) {
    struct Case {
        int kind;
        int number;
        bool required;
        const char* qname;
        const char* options;
        const char* text;
        int fsize;
        const char* expected;
    };
    const Case cases[] = {
        {4, 12, true, "Q1", "", "Your age?", 0, "12*.[Q1]Your age?"},
        {30, 8, false, "BE_#2", "", "", 7, "8.[BE_#2]Block end to #7"},
        {30, 8, false, "", "Title=Block End to #2", "", 7, "8.Block End to #2"},
        {2, 5, false, "", "AskIf= #3=1 \r\nTitle=Fruit", "Which?", 0, "5.{#3=1}Fruit"},
        {1, 3, false, "", "", "첫째 줄\r\n둘째 줄 and a rather long tail of text", 0,
         "3.첫째 줄 둘째 줄 and a rather long tail of"},
    };
    for (const Case& c : cases) {
        auto q = CreateItem(c.kind);
        q->Qnumber = c.number;
        q->setFlag(flag::Required, c.required);
        q->setQName(c.qname);
        q->setOptionsText(c.options);
        q->setQText(c.text);
        q->FSize = c.fsize;
        EXPECT_EQ(q->NodeText(), c.expected);
    }
}

// The table id is "Q" followed by the item number, and the table tag uses it as its id.
TEST(Item, TableIds) {
    TQuestion q;
    q.Qnumber = 12;
    EXPECT_EQ(q.TableId(), "Q12");
    EXPECT_EQ(q.QFormTableDefStr(),
              "<table id=\"Q12\" align=\"center\" cellpadding=0 cellspacing=3 border=0>");
}

// A nonzero SyncB or SyncC overrides the frame. Zero falls back to -Qnumber for the battery and
// Qnumber for the codes, but only for classes that use that frame. Choices never use a battery
// even with SyncB -9, kind 19 no codes even with SyncC 7, and kinds 32 and 34 neither.
TEST(Item, FrameIdsInUseByClass) {
    struct Case {
        int kind;
        int syncB;
        int syncC;
        int expectB;
        int expectC;
    };
    const Case cases[] = {
        {1, 0, 0, 0, 0},  {2, 0, 0, 0, 4},  {2, -9, 9, 0, 9},  {4, 0, 0, -4, 0},  {4, -9, 0, -9, 0},
        {9, 0, 0, -4, 4}, {5, 0, 0, -4, 4}, {19, 0, 7, -4, 0}, {16, 0, 0, -4, 4}, {22, 0, 0, -4, 0},
        {18, 0, 0, 0, 4}, {32, 0, 0, 0, 0}, {34, 5, 5, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        auto q = CreateItem(c.kind);
        q->Qnumber = 4;
        q->SyncB = c.syncB;
        q->SyncC = c.syncC;
        EXPECT_EQ(q->GetSyncB(), c.expectB);
        EXPECT_EQ(q->GetSyncC(), c.expectC);
    }
}

// With a shared map, the item reads and writes the codes of frame SyncC in that map. If that frame
// does not exist, setRCodesText does nothing and does not create it. Without the map the item's
// own CodeFrame is used.
TEST(Item, FramesInUseComeFromTheSharedMapWhenSet) {
    TCodeFrames frames;
    frames.setFrame(5, StringList{"1=Yes", "2=No"});
    TChoice q;
    q.Qnumber = 7;
    q.SyncC = 5;
    q.SharedFrames = &frames;
    EXPECT_EQ(q.getRCodesText(), "1=Yes\r\n2=No");
    q.setRCodesText("1=Ja");
    EXPECT_EQ(frames.find(5)->text(), "1=Ja");

    q.SyncC = 0; // its own frame 7, which does not exist yet
    q.setRCodesText("1=Lost");
    EXPECT_EQ(q.getRCodesText(), "");
    EXPECT_EQ(frames.find(7), nullptr);

    q.SharedFrames = nullptr;
    q.CodeFrame = std::make_unique<TCodeFrame>(7);
    q.setRCodesText("3=Own");
    EXPECT_EQ(q.getRCodesText(), "3=Own");
    EXPECT_EQ(q.getBatteryText(), "");
}

} // namespace
} // namespace zerol
