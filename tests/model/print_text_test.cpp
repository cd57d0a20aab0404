// The printed text forms of items: the base text, the battery and code
// lists, and what each item class adds.

#include "model/code_frames.h"
#include "model/items.h"
#include "render_items.h"

#include <gtest/gtest.h>

namespace zerol {
namespace {

using test::ItemSpec;
using test::makeItem;

// Checks the plain-text print form from getPrintText. The header reads "#number[*]. [name] {type.
// ASK: condition} title", where an empty or blank ask-if prints as ALL. After it come the text
// and, per class, the battery, code lists, format line and randomising notes. Classes 34 and 32
// print nothing.
TEST(PrintText, WholeTexts) {
    // Each case compares the whole printed text, so any change in spacing or line endings shows
    // up.
    struct Case {
        const char* what;
        ItemSpec item;
        std::string want;
    } cases[] = {
        {"required integer without a battery",
         {.kind = 4,
          .number = 5,
          .name = "Q5",
          .text = "How old?",
          .options = "Title=Age",
          .flags = 4096},
         "\r\n#5*. [Q5] {Integer. ASK: ALL} Age\r\nHow old?\r\n\r\n"
         "\tELEMENTS: (None)\r\n"
         "\tFormat:  ______   (Min=0, Max=0, Step=1)\r\n"},
        {"constant sum: the sum, a step written as text, randomised rows",
         {.kind = 6,
          .number = 2,
          .options = "StepValue=5\r\nPre_Text=$",
          .flags = 32,
          .battery = "1=A"},
         "\r\n#2. [] {Integer. ASK: ALL} \r\n\r\n\r\n"
         "\tELEMENTS: Randomize\r\n\t1. A\r\n\r\n"
         "\tFormat: $ ______   (Min=0, Max=0, Step=5, Sum=100)\r\n\t(Randomize Battery)"},
        {"multiple choice asked if: codes with commas, special codes with a parenthesis",
         {.kind = 3,
          .number = 2,
          .name = "Q2",
          .text = "Like?",
          .options = "AskIf=#1=1",
          .flags = 2 | 16,
          .codes = "1=Yes\r\n99091=DK"},
         "\r\n#2. [Q2] {Choice. ASK: #1=1} \r\nLike?\r\n\r\n"
         "\tCHOICES: Randomize\r\n\t1, Yes\r\n\t99091) DK\r\n"
         "\t99008,  기타\r\n\r\n"},
        {"single choice: codes with a parenthesis, both other answers",
         {.kind = 2, .number = 1, .flags = 1 | 2, .codes = "1=Yes"},
         "\r\n#1. [] {Choice. ASK: ALL} \r\n\r\n\r\n"
         "\tCHOICES: \r\n\t1) Yes\r\n\t99008)  기타\r\n\t99008)  기타(specify:)\r\n\r\n"},
        {"an ask-if of blanks asks all",
         {.kind = 1, .number = 3, .options = "AskIf=  "},
         "\r\n#3. [] {Text Display. ASK: ALL} \r\n\r\n\r\n"},
        {"long text: a line to write on",
         {.kind = 8, .number = 6, .text = "Why?", .battery = ""},
         "\r\n#6. [] {Long Text. ASK: ALL} \r\nWhy?\r\n\r\n\r\n" + std::string(33, '_') + "\r\n"},
        {"short strings: elements, format and randomising",
         {.kind = 5,
          .number = 6,
          .options = "Pre_Text=a\r\nPost_Text=b",
          .flags = 32,
          .battery = "1=A"},
         "\r\n#6. [] {Simple Text. ASK: ALL} \r\n\r\n\r\n"
         "\tELEMENTS: Randomize\r\n\t1. A\r\n\r\n"
         "\tFormat: a ______ b\r\n\r\n\tRandomize Battery\r\n\r\n"},
        {"grid: elements, randomising, codes of a multiple answer",
         {.kind = 16, .number = 7, .flags = 32 | 128, .codes = "1=Good", .battery = "1=S1"},
         "\r\n#7. [] {Grid. ASK: ALL} \r\n\r\n\r\n"
         "\tELEMENTS: Randomize\r\n\t1. S1\r\n\r\n"
         "\r\n\tRandomize Battery\r\n"
         "\tCHOICES: \r\n\t1, Good\r\n\r\n"},
        {"page start: its battery with the other elements and valid elements",
         {.kind = 26, .number = 4, .flags = 64 | 256, .battery = "1=A\r\n2=B"},
         "\r\n#4. [] {Page.. Block. ASK: ALL} \r\n\r\n\r\n"
         "\tELEMENTS: \r\n\t1. A\r\n\t2. B\r\n"
         "\t99003.  기타\r\n\t99003.  기타(specify:)\r\n\r\n"},
        {"reaction time", {.kind = 34, .text = "x"}, ""},
        {"trade-off", {.kind = 32, .text = "x"}, ""},
    };
    // Cases are traced by their label; the comparison is against the complete string.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(makeItem(c.item)->getPrintText(), c.want);
    }
}

// A block end (class 30) prints a closing line instead of the usual header when Flags matches one
// of the cases. FSize supplies the number after FROM. The value 28 falls back to the ordinary item
// header with the title.
TEST(PrintText, BlockEndsByTheBlockTheyClose) {
    struct Case {
        int flags;
        std::string want;
    } cases[] = {
        {22, "{CONTINUE FROM 3} End]\r\n"},
        {23, "{REPEAT FROM 3} Block End to #3]\r\n"},
        {26, "{End of page from 3} End]\r\n"},
        {28, "\r\n#9. [] {Block End. ASK: ALL} End\r\n\r\n\r\n\r\n"},
    };
    for (const Case& c : cases) {
        // Only the case with flags 23 uses a title naming the block. Its printed line shows that
        // the title follows the FROM part.
        auto q = makeItem({.kind = 30,
                           .number = 9,
                           .options = c.flags == 23 ? "Title=Block End to #3" : "Title=End"});
        // Flags and FSize are set after creation, so the item's own kind mapping does not decide
        // the flag value.
        q->Flags = c.flags;
        q->FSize = 3;
        EXPECT_EQ(q->getPrintText(), c.want) << c.flags;
    }
}

// Frames used from other items print the id they are synced to; valid-code
// lists follow the codes.
TEST(PrintText, SyncedFramesAndValidCodes) {
    // Frame 8 holds codes and frame -8 a battery. The item points its code and battery links at
    // them instead of at its own frames.
    TCodeFrames frames;
    frames.setFrame(8, StringList{"1=Yes"});
    frames.setFrame(-8, StringList{"1=Row"});
    auto q = makeItem({.kind = 16, .number = 4});
    q->SharedFrames = &frames;
    q->SyncC = 8;
    q->SyncB = -8;
    // Valid-code texts are printed after the list they belong to.
    q->setValidCDText("#1=1;#2=2");
    q->setValidBDText("#3=1");
    // A synced list prints only the id it follows, not the codes of that frame.
    EXPECT_EQ(q->getRCodesPrintText(), "\tCHOICES: Synced to #8\r\nValid Codes: #1=1;#2=2");
    EXPECT_EQ(q->getBatteryPrintText(), "\tELEMENTS: \tSynced to #-8\r\n\tValid Codes: #3=1");

    // A frame that is missing prints as an empty one instead of failing.
    q->SyncC = 99;
    // A link to an id with no frame in the shared set prints "(None)", the same as an empty list.
    EXPECT_EQ(q->getRCodesPrintText(), "\tCHOICES: (None)\r\nValid Codes: #1=1;#2=2");
    q->SyncC = 4;
    frames.setFrame(4, StringList{});
    // An existing but empty frame also prints "(None)" when the flag argument is true.
    EXPECT_EQ(q->getRCodesPrintText(true), "\tCHOICES: (None)\r\nValid Codes: #1=1;#2=2");
}

} // namespace
} // namespace zerol
