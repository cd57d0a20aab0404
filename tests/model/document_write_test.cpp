// What each item class writes into the printed questionnaire, call by call.

#include "model/items.h"
#include "model/questionnaire.h"
#include "model/questionnaire_document.h"
#include "recording_sink.h"
#include "render_items.h"

#include <gtest/gtest.h>

namespace zerol {
namespace {

using test::ItemSpec;
using test::makeItem;
using Calls = std::vector<std::string>;

// Builds the item from its spec, lets it write into a recording sink and returns the calls
// recorded there as strings ("style:", "text:", "line", "para", "table:").
Calls written(const ItemSpec& spec) {
    test::RecordingSink sink;
    makeItem(spec)->WriteToDocument(sink);
    return sink.calls;
}

// The base paragraphs, then what each class adds.
TEST(DocumentWrite, ItemClasses) {
    // The blank widths that short-string elements and long text print between their parentheses.
    const std::string blank28(28, '_'), blank27(27, '_');
    // Each case holds a label, an item spec and the calls expected. Every item starts with a
    // Heading 6 paragraph "#<number>", then " [<name>]" when named, then ". " and the Title. Text
    // lines follow, each in Standard style ending with "line", in one paragraph, then whatever the
    // class adds.
    struct Case {
        const char* what;
        ItemSpec item;
        Calls want;
    } cases[] = {
        {"heading, then the text lines in one paragraph",
         {.kind = 1,
          .number = 4,
          .name = "Q4",
          .text = "How old\r\nare you?",
          .options = "Title=Age"},
         {"style:Heading 6", "text:#4 [Q4]. Age", "para", "style:Standard", "text:How old", "line",
          "style:Standard", "text:are you?", "line", "para"}},
        {"a section writes its title twice; the ask-if as a caption",
         {.kind = 28, .number = 2, .options = "Title=Part A\r\nAskIf=#1=2"},
         {"style:Heading 6", "text:#2. !!!!!!!!  Section Part A !!!!!!!Part A", "para",
          "style:Caption", "text:askif: #1=2", "para", "para"}},
        {"choice: its code list",
         {.kind = 2, .number = 3, .text = "Pick", .codes = "1=Yes\r\n2=No"},
         {"style:Heading 6", "text:#3. ", "para", "style:Standard", "text:Pick", "line", "para",
          "style:Index 3", "text:(1) Yes", "line", "text:(2) No", "line", "para"}},
        {"choice without a code frame: the base paragraphs only",
         {.kind = 2, .number = 3},
         {"style:Heading 6", "text:#3. ", "para", "para"}},
        {"numeric: elements with their blanks, then the options as written",
         {.kind = 4,
          .number = 5,
          .options = "Pre_Text=$\r\nPost_Text=kg\r\nMinValue=1\r\nMaxValue=#3",
          .battery = "1=Apples"},
         {"style:Heading 6", "text:#5. ", "para", "para", "style:Index 3",
          "text:(1) Apples : $ (_________) kg", "line", "para", "style:Caption",
          "text:      Options:  min=1, max=#3, step=", "para"}},
        {"numeric with an empty battery: one blank",
         {.kind = 4, .number = 5, .options = "Post_Text=kg", .battery = ""},
         {"style:Heading 6", "text:#5. ", "para", "para", "style:Index 3", "text: (__________) kg",
          "para", "style:Caption", "text:      Options:  min=, max=, step=", "para"}},
        {"short strings: a long blank per element",
         {.kind = 5, .number = 6, .options = "Pre_Text=a", .battery = "1=Name"},
         {"style:Heading 6", "text:#6. ", "para", "para", "style:Index 3",
          "text:(1) Name : a (" + blank28 + ") ", "line", "para"}},
        {"long text: one blank",
         {.kind = 8, .number = 6, .battery = ""},
         {"style:Heading 6", "text:#6. ", "para", "para", "style:Index 3",
          "text: (" + blank27 + ") ", "para"}},
        {"horizontal grid: elements down, codes across",
         {.kind = 16, .number = 7, .codes = "1=Good\r\n2=Bad", .battery = "1=S1\r\n2=S2\r\n3=S3"},
         {"style:Heading 6", "text:#7. ", "para", "para",
          "table:4x3 A2=1. S1 A3=2. S2 A4=3. S3 B1=1. Good C1=2. Bad", "para"}},
        {"vertical grid: codes down, elements across",
         {.kind = 17, .number = 7, .codes = "1=Good\r\n2=Bad", .battery = "1=S1"},
         {"style:Heading 6", "text:#7. ", "para", "para", "table:3x2 A2=1. Good A3=2. Bad B1=1. S1",
          "para"}},
        {"loop: marker and its battery",
         {.kind = 23, .number = 2, .options = "Title=Brands", .battery = "1=A"},
         {"style:Heading 6", "text:#2. (Loop Start) Brands", "para", "para", "style:Index 3",
          "text:(1) A", "line", "para"}},
        {"skip: marker and its rules",
         {.kind = 21, .number = 9, .name = "S1", .codes = "12=#3=1"},
         {"style:Heading 6", "text:#9 [S1]. (Jump/Skip if) ", "para", "para", "style:Index 3",
          "text:(12) #3=1", "line", "para"}},
        {"scale: the base paragraphs only",
         {.kind = 9, .number = 1, .codes = "1=Low", .battery = "1=A"},
         {"style:Heading 6", "text:#1. ", "para", "para"}},
    };
    // The grid cases show the table size: three elements plus a header row by two codes plus a
    // label column gives 4x3, and two codes plus a header by one element plus a label column gives
    // 3x2.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // SCOPED_TRACE tags any failure with the case label, since all cases run in one test.
        EXPECT_EQ(written(c.item), c.want);
    }
}

// The marker between the number and the title depends on the kind. Kinds 30 and 34 print none.
TEST(DocumentWrite, HeadingMarkers) {
    struct Case {
        int kind;
        const char* head;
    } cases[] = {
        {18, "#1. (Variable) T"},
        {21, "#1. (Jump/Skip if) T"},
        {22, "#1. (IF Block Start) T"},
        {23, "#1. (Loop Start) T"},
        {26, "#1. (Page Block Start) T"},
        {31, "#1. (Quota Check) T"},
        {30, "#1. T"},
        {34, "#1. T"},
    };
    // Call [1] is the heading text, after its style call. The spec leaves the number unset, and
    // the heading shows it as 1.
    for (const Case& c : cases)
        EXPECT_EQ(written({.kind = c.kind, .options = "Title=T"})[1], std::string("text:") + c.head)
            << c.kind;
}

// The questionnaire title comes first in Appendix style with an extra empty paragraph, even with
// no items. Items follow in the order they were added.
TEST(DocumentWrite, QuestionnaireTitleThenItemsInOrder) {
    TQuestionnaire qnnr("p1");
    qnnr.title = "Brand tracking";
    test::RecordingSink empty;
    writeQuestionnaireDocument(qnnr, empty);
    EXPECT_EQ(empty.calls, (Calls{"style:Appendix", "text:Brand tracking", "para", "para"}));

    qnnr.Add(makeItem({.kind = 1, .number = 1, .options = "Title=First"}));
    qnnr.Add(makeItem({.kind = 1, .number = 2, .options = "Title=Second"}));
    test::RecordingSink sink;
    writeQuestionnaireDocument(qnnr, sink);
    EXPECT_EQ(sink.calls, (Calls{"style:Appendix", "text:Brand tracking", "para", "para",
                                 "style:Heading 6", "text:#1. First", "para", "para",
                                 "style:Heading 6", "text:#2. Second", "para", "para"}));
}

} // namespace
} // namespace zerol
