// The designer's preview of every item class: the fragment each item gives.

#include "model/items.h"
#include "render_items.h"

#include <gtest/gtest.h>

namespace zerol {
namespace {

using test::countOf;
using test::ItemSpec;
using test::makeItem;

// Checks the HTML fragment that getPreviewText returns for each item class. Each case builds an
// item with test::makeItem from an ItemSpec and compares either the whole fragment or chosen
// pieces of it. kRadio3 is the shared opening of a radio input for item 3. The name is "$<number>"
// and the id adds "_<code>", so code 2 gives id "$3_2". The last test fills ShownCodes and
// ShownElements by hand before rendering. This shows that the reaction-time and trade-off pages
// draw their key cells and product columns only from those lists.
const std::string kRadio3 = " <input type=\"Radio\" name=\"$3\" id=\"$3_";

// Whole fragments where the exact text is the point.
TEST(Preview, ExactFragments) {
    // One exact case: the label shown by SCOPED_TRACE, the item to build, and the full fragment
    // expected.
    struct Case {
        const char* what;
        ItemSpec item;
        std::string want;
    } cases[] = {
        {"base: lines of the text joined by <br />",
         {.kind = 1, .text = "Hello\r\nWorld"},
         "<br><br>\r\n<p class=\"qtext\">Hello<br />World</p>"},
        {"base: an empty text keeps its paragraph",
         {.kind = 1},
         "<br><br>\r\n<p class=\"qtext\"></p>"},
        {"choice: columns, inputs and the other button",
         {.kind = 2,
          .number = 3,
          .text = "Pick",
          .flags = 1,
          .codes = "1=Red\r\n2=Blue\r\n3=Green"},
         "<br><br>\r\n<p class=\"qtext\">Pick</p>\r\n"
         "<table width=\"80%\"><tr>\r\n"
         "<td width=50%>\r\n" +
             kRadio3 + "1\" size=40>  Red<br>\r\n" + kRadio3 +
             "2\" size=40>  Blue<br>\r\n"
             "</td>\r\n"
             "<td width=50%>\r\n" +
             kRadio3 +
             "3\" size=40>  Green<br>\r\n"
             "</td>\r\n"
             "</tr>\r\n"
             "<tr><td colspan=100>\r\n"
             "<input type=\"button\" value=\"Press to add other response\">\r\n"
             "</td></tr>\r\n"
             "</table>\r\n"},
        {"choice in a shared battery: the drop-down only",
         {.kind = 2, .number = 4, .text = "Not shown", .flags = 8388608, .codes = "1=Yes\r\n2=No"},
         "<select name=\"Q4\" id=\"Q4\">\r\n"
         "<option value=\"1\">Yes</option>\r\n"
         "<option value=\"2\">No</option>\r\n"
         "</select>\r\n"},
        {"numeric: label and number input per element, pre and post text, other button",
         {.kind = 4,
          .number = 5,
          .text = "How many?",
          .options = "Pre_Text=$\r\nPost_Text=kg",
          .flags = 64,
          .battery = "1=Apples\r\n2=Pears"},
         "<br><br>\r\n<p class=\"qtext\">How many?</p>\r\n"
         "<table>\r\n"
         "<tr><td><label for=\"$5_1\">Apples</label></td>"
         "<td>$ <input type=\"Number\" name=\"$5_1\" id=\"$5_1\" size=3> kg</td></tr>\r\n"
         "<tr><td><label for=\"$5_2\">Pears</label></td>"
         "<td>$ <input type=\"Number\" name=\"$5_2\" id=\"$5_2\" size=3> kg</td></tr>\r\n"
         "<tr><td colspan=2>\r\n"
         "<input type=\"button\" value=\"Press to Add Others\"><br>\r\n"
         "</td></tr>\r\n"
         "</table>\r\n"},
        {"short string in a shared battery: one text input",
         {.kind = 5, .text = "Not shown", .flags = 8388608, .battery = "1=A"},
         "<input type=text size=30>\r\n"},
    };
    // Each case is traced by its label, so a failing comparison names the item class it came from.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(makeItem(c.item)->getPreviewText(), c.want);
    }
}

// Fragments checked for the pieces that carry each rule.
TEST(Preview, Pieces) {
    // Three battery elements, used by both grid cases.
    const std::string rows3 = "1=S1\r\n2=S2\r\n3=S3";
    // The tint given to every second row of a horizontal grid and every second element column of a
    // vertical grid.
    const std::string tint = "style=\"background-color:#E0E5FA\"";
    // A piece case lists substrings that must appear and substrings that must not. This keeps each
    // check on the rule it names rather than on the whole markup.
    struct Case {
        const char* what;
        ItemSpec item;
        std::vector<std::string> has;
        std::vector<std::string> hasNot;
    } cases[] = {
        {"user-defined form: its own text with the item number, no qtext paragraph",
         {.kind = 19, .number = 9, .text = "Name: <$#@1>\r\nnext", .battery = ""},
         {"<br><br>\r\nName: <$#9@1><br />next\r\n<table>\r\n",
          "<td> <input type=\"TextArea\" name=\"$9_0\" id=\"$9_0\" size=40> </td>"},
         {"qtext"}},
        {"multiple choice: check boxes",
         {.kind = 3, .number = 3, .codes = "1=A"},
         {" <input type=\"CheckBox\" name=\"$3\" id=\"$3_1\" size=40>  A<br>"},
         {"Radio"}},
        {"choice: a column number of 0 still gives one column",
         {.kind = 2, .options = "ColumnNumber=0", .codes = "1=A\r\n2=B"},
         {"<td width=100%>"},
         {"<td width=0%>"}},
        {"choice: a code that is not a number gives code 0",
         {.kind = 2, .number = 3, .codes = "x=Odd"},
         {"id=\"$3_0\" size=40>  Odd<br>"},
         {}},
        {"constant sum without its option shows 100; an empty battery one row",
         {.kind = 6, .number = 5, .battery = ""},
         {"<tr><td><label for=\"$5_0\"></label></td>"
          "<td> <input type=\"Number\" name=\"$5_0\" id=\"$5_0\" size=3> </td></tr>",
          "<tr>\r\n<td>Sum must be this value: </td><td><input type=text value=100></td>\r\n</tr>"},
         {}},
        {"horizontal scale: point headers of 65/n per cent, a row of radios per statement",
         {.kind = 9,
          .codes = "1=Bad\r\n2=Poor\r\n3=Fair\r\n4=Good\r\n5=Top",
          .battery = "1=Taste\r\n2=Price\r\n3=Look"},
         {"<tr>\r\n<th></th>\r\n<th width=\"13%\" align=\"center\" "
          "style=\"background-color:#E3F4E3\">Bad</th>\r\n",
          "<tr><th>Price</th><td align=center><input type=radio></td><td align=center><input "
          "type=radio></td><td align=center><input type=radio></td><td align=center><input "
          "type=radio></td><td align=center><input type=radio></td></tr>\r\n"},
         {}},
        {"slide scale without statements: one row from the minimum to the maximum",
         {.kind = 11, .options = "MinValue=0\r\nMaxValue=10", .designMode = false},
         {"<table>\r\n<tr><th></th><td align=center>0 <input type=\"range\" size=40> 10</td>"
          "</tr>\r\n</table>\r\n"},
         {}},
        {"long text without battery: a text area row",
         {.kind = 8, .number = 4, .options = "Pre_Text=Note:"},
         {"<tr><td><label for=\"$4_0\"></label></td>"
          "<td>Note: <input type=\"TextArea\" name=\"$4_0\" id=\"$4_0\" size=40> </td></tr>"},
         {}},
        {"short strings: a text input per element and the other button",
         {.kind = 5, .number = 4, .flags = 64, .battery = "1=First\r\n2=Last"},
         {"<tr><td><label for=\"$4_2\">Last</label></td>"
          "<td> <input type=\"Text\" name=\"$4_2\" id=\"$4_2\" size=40> </td></tr>",
          "<input type=\"button\" value=\"Press to Add Others\"><br>"},
         {}},
        {"horizontal grid: four points of 16 per cent, the second row tinted",
         {.kind = 16,
          .number = 7,
          .flags = 1,
          .codes = "1=A\r\n2=B\r\n3=C\r\n4=D",
          .battery = rows3.c_str()},
         {"<table id=\"Q7\" cellpadding=3 border=1 cellspacing=0>\r\n<tr><th></th>\r\n",
          "<th width=\"16%\" align=\"center\" style=\"background-color:#E3F4E3\">D</th>\r\n</tr>",
          "<tr ><th>S1</th>", "<tr " + tint + "><th>S2</th>", "<tr ><th>S3</th>",
          "<td align=center> <input type=\"Radio\" name=\"$7\" id=\"$7_4\" size=40> </td>",
          "</table>\r\n<input type=\"button\" value=\"Press here to add other choice\" name=\"B7\" "
          "onclick=\"AppendGrid(this)\"> <br>\r\n"},
         {}},
        {"vertical grid: elements as tinted columns, one answer group per element",
         {.kind = 17, .number = 7, .flags = 128, .codes = "1=A\r\n2=B", .battery = rows3.c_str()},
         {"<th align=center >S1</th>\r\n<th align=center " + tint + ">S2</th>",
          "<tr><th style=\"background-color:#E3F4E3\">B</th>",
          "<td align=center " + tint +
              "> <input type=\"CheckBox\" name=\"$7_2\" id=\"$7_2_1\" size=40> </td>"},
         {"AppendGrid"}},
        {"reaction time in the designer: its page without key cells",
         {.kind = 34, .number = 12, .name = "RT1"},
         {"<div id=E12 class=\"ErrorMessage\">** You have to answer to this question</div>\r\n"
          "<p class=\"qtext\">[RT1] </p>\r\n<br />\r\n<table id=\"tInst\"",
          "<tr align=\"center\" valign=\"top\">\r\n</tr></table>\r\n<br />\r\n"},
         {"<td align=\"center\" width="}},
        {"trade-off in the designer: its page without product columns",
         {.kind = 32, .number = 8},
         {"<p class=\"qtext\"></p>",
          "<tr><td width=\"15%\" rowspan=2 valign=\"center\">Product: </td>\r\n</tr><tr "
          "align=\"center\">\r\n</tr><tr><td>선택: </td>\r\n</tr><tr><td></td>"},
         {"toffradio"}},
    };
    // Each substring check also prints the whole fragment on failure, so the surrounding markup
    // can be seen.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string got = makeItem(c.item)->getPreviewText();
        for (const std::string& s : c.has)
            EXPECT_NE(got.find(s), std::string::npos) << "missing: " << s << "\nin:\n" << got;
        for (const std::string& s : c.hasNot)
            EXPECT_EQ(got.find(s), std::string::npos) << "unexpected: " << s << "\nin:\n" << got;
    }
}

// Seven codes in three columns give widths of 100/3 = 33 per cent. The first column takes the
// remainder, giving 3, 2 and 2 codes.
TEST(Preview, ChoiceColumnsShareTheCodes) {
    auto q = makeItem({.kind = 2,
                       .options = "ColumnNumber=3",
                       .codes = "1=a\r\n2=b\r\n3=c\r\n4=d\r\n5=e\r\n6=f\r\n7=g"});
    // In the choice markup, each code ends its line with "<br>". Counting "<br>" between a
    // column's opening cell and its "</td>" therefore counts that column's codes.
    std::string got = q->getPreviewText();
    std::vector<int> perColumn;
    // The search restarts one character past the last match, so each of the three column openings
    // is found once.
    for (auto p = got.find("<td width=33%>"); p != std::string::npos;
         p = got.find("<td width=33%>", p + 1))
        perColumn.push_back(test::countOf(got.substr(p, got.find("</td>", p) - p), "<br>"));
    EXPECT_EQ(perColumn, (std::vector<int>{3, 2, 2}));
    // In code-frame order down the columns.
    EXPECT_LT(got.find("d<br>"), got.find("</td>\r\n<td width=33%>\r\n <input type=\"Radio\" "
                                          "name=\"$1\" id=\"$1_5\""));
}

// With the shown lists built by an interview step, the pages show their keys
// and products.
TEST(Preview, ReactionTimeAndTradeOffPagesWithShownLists) {
    // Without these lists the designer page has no key cells, as the Pieces case for class 34
    // shows.
    auto rt = makeItem({.kind = 34, .number = 12});
    // The codes list is given the item number 12 and the elements list -12. This matches the
    // positive id for codes and negative id for a battery that loading uses.
    rt->ShownCodes = std::make_unique<TCodeList>(12);
    rt->ShownCodes->setText("1=J\r\n2=K\r\n3=L\r\n4=M");
    rt->ShownElements = std::make_unique<TCodeList>(-12);
    rt->ShownElements->setText("5=word");
    std::string page = rt->getPreviewText();
    // Four shown codes give four key cells, each 100/4 = 25 per cent wide. Each cell holds the
    // code, then "<br />", then its label.
    EXPECT_EQ(countOf(page, "<td align=\"center\" width=\"25%\">"), 4);
    EXPECT_NE(page.find("      <td align=\"center\" width=\"25%\">2<br />K</td>"),
              std::string::npos);
    // Each shown element adds two hidden fields named from the item number and the element code,
    // here 12 and 5.
    EXPECT_NE(page.find("<input type=hidden name=\"$12_5\" value=\"\">\r\n"
                        "<input type=hidden name=\"RT12_5\" value=\"\">"),
              std::string::npos);

    // For a trade-off, the elements are the products. Two products give two header cells of width
    // 100.
    auto to = makeItem({.kind = 32, .number = 8});
    to->ShownElements = std::make_unique<TCodeList>(-8);
    to->ShownElements->setText("3=P1\r\n9=P2");
    to->ShownCodes = std::make_unique<TCodeList>(8);
    to->ShownCodes->setText("1=x\r\n2=y");
    page = to->getPreviewText();
    EXPECT_EQ(countOf(page, "<td align=center width=100></td>"), 2);
    // The product radio carries the element code as its value (9 here), not its position.
    EXPECT_NE(page.find("<td align=\"center\"><input type=radio name=toffradio value=9 "
                        "onclick=\"parent.pclick(this)\"></td>"),
              std::string::npos);
    // One hidden field is written per shown code, in code order.
    EXPECT_NE(page.find("<input type=hidden name=$8_1>\r\n<input type=hidden name=$8_2>\r\n"),
              std::string::npos);
}

} // namespace
} // namespace zerol
