// Code frames, their per-code options and the questionnaire's frame map.

#include "base/error.h"
#include "model/code_frames.h"
#include "qdef_rows.h"

#include <gtest/gtest.h>

namespace zerol {
namespace {

// CFDefs turns each "code=caption" line into an object of a script array. The caption is
// everything after the first '=', copied as written, so its quotes and later '=' signs stay as
// they are.
TEST(CodeFrame, ScriptArray) {
    TCodeFrame f(3);
    f.setText("1=Yes\r\n2=No");
    EXPECT_EQ(f.CFDefs(), "[{code:1, caption:\"Yes\"},{code:2, caption:\"No\"}]");
    EXPECT_EQ(TCodeFrame(3).CFDefs(), "[]");

    f.setText("1=Say \"yes\"=ok");
    EXPECT_EQ(f.CFDefs(), "[{code:1, caption:\"Say \"yes\"=ok\"}]");

    // A code with an option record but no option lines still passes the
    // default length and maximum on.
    f.setObject(0, std::make_unique<TCodeItem>());
    // An empty option record still adds type Text, MinLength 40 and Max 9999999 to its code.
    EXPECT_EQ(f.CFDefs(),
              "[{code:1, caption:\"Say \"yes\"=ok\", type:\"Text\", MinLength:40, Max:9999999}]");

    auto* c = f.codeItem(0);
    // itEmail is shown as type "Email" and Required=True as required:true. MinLength=0 and Max=0
    // leave those keys out of the output, while Min 2 and Step 5 are shown.
    c->setText("InputType=itEmail\r\nPattern=.+@.+\r\nPlaceHolder=you@\r\nTitle=Mail\r\nMinLength="
               "0\r\nMin=2\r\n"
               "Max=0\r\nStep=5\r\nRequired=True");
    EXPECT_EQ(f.CFDefs(),
              "[{code:1, caption:\"Say \"yes\"=ok\", type:\"Email\", pattern:\".+@.+\", "
              "placeholder:\"you@\", title:\"Mail\", Min:2, Step:5, required:true}]");

    // A code that is not a number makes both renderings throw ConvertError, while codeAtDef gives
    // -1 for it.
    f.setText("x=Not a code");
    EXPECT_THROW(f.CFDefs(), ConvertError);
    EXPECT_THROW(f.PrintText(), ConvertError);
    EXPECT_EQ(f.codeAtDef(0), -1);
}

TEST(CodeFrame, PrintTextAndLookups) {
    TCodeFrame f(3);
    f.setText("1=Yes\r\n2=No = maybe\r\n99091=Refused");
    // Each line is tab-indented and joins code and caption with the given separator, which is "."
    // by default. Code 99091 is always printed with ") " instead.
    EXPECT_EQ(f.PrintText(". "), "\t1. Yes\r\n\t2. No = maybe\r\n\t99091) Refused\r\n");
    EXPECT_EQ(f.PrintText(), "\t1.Yes\r\n\t2.No = maybe\r\n\t99091) Refused\r\n");
    EXPECT_EQ(TCodeFrame(1).PrintText(". "), "");
    EXPECT_EQ(f.indexOfCode(2), 1);
    EXPECT_EQ(f.indexOfCode(9), -1);
    EXPECT_EQ(f.getTextOfCode(2), "No = maybe");
    // Lookups by text or by number find the same code, and a code that is missing gives an empty
    // caption.
    EXPECT_EQ(f.getTextOfCode("99091"), "Refused");
    EXPECT_EQ(f.getTextOfCode(5), "");
    // addCode appends the code and returns its index, here 3, after the three existing lines.
    EXPECT_EQ(f.addCode(7, "Other"), 3);
    EXPECT_EQ(f.codeAt(3), 7);
    // CFNodeText is the frame id followed by ": ", and negative ids are shown as written.
    EXPECT_EQ(f.CFNodeText(), "3: ");
    EXPECT_EQ(TCodeFrame(-12).CFNodeText(), "-12: ");
}

TEST(CodeFrame, ValueLabelsIncludeTheExtraLabels) {
    TCodeFrame f(4);
    f.setText("1=Yes\r\n2=No");
    // Each value label is the code, three spaces and the quoted caption, ending in CRLF. Rows of
    // labels() follow the frame's own codes.
    EXPECT_EQ(f.getValLab(), "1   \"Yes\"\r\n2   \"No\"\r\n");
    f.labels().appendRecord({100001, "Open answer"});
    EXPECT_EQ(f.getValLab(), "1   \"Yes\"\r\n2   \"No\"\r\n100001   \"Open answer\"\r\n");
}

// InputID is "$<question>_<code>" plus an optional "_<n>". Radio and CheckBox codes share the name
// "$7" unless the code is a grid element. Every other input kind is named per code.
TEST(CodeItem, InputsOfACode) {
    TCodeItem c(3, "Apple");
    c.questionNumber = 7;
    EXPECT_EQ(c.InputID(), "$7_3");
    EXPECT_EQ(c.InputID(2), "$7_3_2");
    c.inputKind = "Radio";
    EXPECT_EQ(c.InputName(), "$7");
    c.inputKind = "CheckBox";
    EXPECT_EQ(c.InputName(), "$7");
    c.gridElement = true;
    EXPECT_EQ(c.InputName(), "$7_3");
    c.gridElement = false;
    c.inputKind = "Text";
    EXPECT_EQ(c.InputName(), "$7_3");
    // A Text input gets size 40 and a Number input size 3. String options 101 and 102 are placed
    // before and after the input, and the argument to InputHtml changes only the id.
    EXPECT_EQ(c.InputHtml(), " <input type=\"Text\" name=\"$7_3\" id=\"$7_3\" size=40> ");
    c.inputKind = "Number";
    c.setStringOption(101, "about");
    c.setStringOption(102, "kg");
    EXPECT_EQ(c.InputHtml(5),
              "about <input type=\"Number\" name=\"$7_3\" id=\"$7_3_5\" size=3> kg");
    EXPECT_EQ(c.LabelHtml(), "<label for=\"$7_3\">Apple</label>");
}

// Adding an id that is already present keeps the first frame and returns it. Iteration runs in
// ascending id order, negative ids included.
TEST(CodeFrames, KeepsTheFirstFrameOfAnIdAndSortsById) {
    TCodeFrames frames;
    auto first = std::make_unique<TCodeFrame>(5);
    first->setText("1=First");
    frames.add(5, std::move(first));
    auto second = std::make_unique<TCodeFrame>(5);
    second->setText("1=Second");
    EXPECT_EQ(frames.add(5, std::move(second))->text(), "1=First");
    frames.add(-3, std::make_unique<TCodeFrame>(-3));
    frames.add(2, std::make_unique<TCodeFrame>(2));
    std::vector<int> ids;
    for (const auto& [id, f] : frames)
        ids.push_back(id);
    EXPECT_EQ(ids, (std::vector<int>{-3, 2, 5}));
}

// setFrame creates frame 9 from the given lines. It copies the code items deeply, so the new item
// is a different object with the same values. A second call replaces the text of the same frame,
// and the hook fires once per call.
TEST(CodeFrames, SetFrameCreatesAndTellsTheHookOnce) {
    TCodeFrames frames;
    std::vector<int> changed;
    frames.changeHook = [&](TCodeFrame& f) { changed.push_back(f.id); };
    TCodeFrame lines;
    lines.setText("1=Yes");
    lines.setObject(0, std::make_unique<TCodeItem>());
    lines.codeItem(0)->setValue("Min", "2");

    TCodeFrame& f = frames.setFrame(9, lines);
    EXPECT_EQ(changed, std::vector<int>{9});
    EXPECT_EQ(f.id, 9);
    EXPECT_EQ(f.text(), "1=Yes");
    ASSERT_NE(f.codeItem(0), nullptr);
    EXPECT_NE(f.codeItem(0), lines.codeItem(0));
    EXPECT_EQ(f.codeItem(0)->value("Min"), "2");

    frames.setFrame(9, StringList{"2=No"});
    EXPECT_EQ(frames.count(), 1);
    EXPECT_EQ(frames.find(9)->text(), "2=No");
    EXPECT_EQ(changed.size(), 2u);
}

// Each row is (frame id, code, option name, option value). A frame loads only the rows for its own
// id, so the row for frame 5 is ignored. Options of one code keep their row order, and a code
// without rows still gets an empty item.
TEST(CodeFrames, PerCodeOptionsRoundTripByFrameId) {
    // Item 4's code frame and battery share code 1; the battery's options
    // are stored under the negative id.
    auto table = test::codeOptionsTable({{4, 1, "Min", "2"},
                                         {-4, 1, "InputType", "itNumber"},
                                         {4, 2, "Title", "Second"},
                                         {4, 1, "Max", "9"},
                                         {5, 1, "Min", "99"}});
    CodeOptionIndex index(*table);
    TCodeFrame codes(4), battery(-4);
    codes.setText("1=Yes\r\n2=No\r\n3=Maybe");
    battery.setText("1=Row");
    codes.loadOptions(index);
    battery.loadOptions(index);
    EXPECT_EQ(codes.codeItem(0)->text(), "Min=2\r\nMax=9");
    EXPECT_EQ(codes.codeItem(1)->text(), "Title=Second");
    ASSERT_NE(codes.codeItem(2), nullptr);
    EXPECT_TRUE(codes.codeItem(2)->empty());
    EXPECT_EQ(battery.codeItem(0)->text(), "InputType=itNumber");

    MemTable out;
    tables::defineCodeOptions(out);
    out.open();
    codes.project_id = "P9";
    CodeOptionWriter writer(out);
    // Rows are written per frame in code order, with qno set to the frame id. The battery's
    // project_id was never set, so its pid is empty.
    codes.saveOptions(writer);
    battery.saveOptions(writer);
    std::vector<std::string> rows;
    for (out.first(); !out.eof(); out.next())
        rows.push_back(out.field("pid").asString() + "|" + out.field("qno").asString() + "|" +
                       out.field("Code").asString() + "|" + out.field("OptionName").asString() +
                       "=" + out.field("OptionValue").asString());
    EXPECT_EQ(rows, (std::vector<std::string>{"P9|4|1|Min=2", "P9|4|1|Max=9", "P9|4|2|Title=Second",
                                              "|-4|1|InputType=itNumber"}));
}

// 99 falls through to 0. Both the map key and the frame's own id change, and iteration order
// follows the new keys.
TEST(CodeFrames, RenumberingMovesKeysAndIds) {
    TCodeFrames frames;
    for (int id : {20, -20, 30, 99})
        frames.add(id, std::make_unique<TCodeFrame>(id));
    frames.remapIds([](std::int32_t id) {
        return id == 20 ? 2 : id == -20 ? -2 : id == 30 ? 3 : 0;
    });
    std::vector<std::pair<int, int>> keysAndIds;
    for (const auto& [key, f] : frames)
        keysAndIds.emplace_back(key, f->id);
    EXPECT_EQ(keysAndIds, (std::vector<std::pair<int, int>>{{-2, -2}, {0, 0}, {2, 2}, {3, 3}}));
}

} // namespace
} // namespace zerol
