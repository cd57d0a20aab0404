// Piping answers into texts, conditions and valid-code filtering, without an
// answer store (the designer's case) and with one.

#include "base/mem_table.h"
#include "expression/expression_error.h"
#include "expression/token.h"
#include "model/items.h"
#include "model/piping.h"
#include "model/sample.h"

#include <gtest/gtest.h>

namespace zerol {
namespace {

// Returns s repeated n times, to build texts with many references.
std::string repeat(const std::string& s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
}

// Without a sample or store, every reference pipes to 9999 and the result is trimmed. At most 101
// references are replaced. Of braced ones only 50 are, and the 51st is left as "#1" without its
// braces.
TEST(Piping, ReplacesReferencesWithTheDesignTimeValues) {
    struct Case {
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"  no reference here \r\n", "no reference here"},
        {"Age: #3", "Age: 9999"},
        {"{#3}", "9999"},
        {"Hi {#3@2$1}, and #4.", "Hi 9999, and 9999."},
        // "#?" names no item: only its "#" is a reference.
        {"#Q5 and #?", "9999 and 9999?"},
        // The brace does not close the reference: nothing to replace it by.
        {"{#3 }", "{#3 }"},
        {repeat("#1 ", 102), repeat("9999 ", 101) + "#1"},
        {repeat("{#1}", 51), repeat("9999", 50) + "#1"},
    };
    for (const Case& c : cases) EXPECT_EQ(TQuestion::ReplaceZRSpecs(nullptr, c.text), c.expected) << c.text;
    // Text after "#3:" that is not a number makes the reference fail to parse, and the error is
    // thrown rather than the text kept.
    EXPECT_THROW(TQuestion::ReplaceZRSpecs(nullptr, "#3: is not a number"), ExpressionError);
}

// findReference returns the first reference or null and sets braced to whether that reference was
// in braces. It is false when none is found. The spec keeps the sample it was given.
TEST(Piping, FindsTheFirstReference) {
    bool braced = true;
    EXPECT_EQ(findReference("plain", braced, nullptr), nullptr);
    EXPECT_FALSE(braced);
    auto spec = findReference("x{#12@3$2} y", braced, nullptr);
    ASSERT_NE(spec, nullptr);
    EXPECT_TRUE(braced);
    EXPECT_EQ(spec->Text(), "#12@3$2");
    TSample sample;
    spec = findReference("#7 then {#8}", braced, &sample);
    EXPECT_FALSE(braced);
    EXPECT_EQ(spec->Text(), "#7");
    EXPECT_EQ(spec->Sample(), &sample);
}

// An item without AskIf is always asked, and references take the design value 9999. A condition
// that is empty or not boolean, such as "5", tests false.
TEST(Piping, ConditionsAndOptionExpressions) {
    TNumeric q;
    q.setQType(4);
    EXPECT_TRUE(q.askIfTest());
    q.setOptions("AskIf", "#2=9999");
    EXPECT_TRUE(q.askIfTest());
    q.setOptions("AskIf", "#2=1");
    EXPECT_FALSE(q.askIfTest());
    EXPECT_FALSE(q.conditionTest(""));
    EXPECT_FALSE(q.conditionTest("5"));
    EXPECT_TRUE(q.conditionTest("#1 IN [9990..9999]"));

    struct Case {
        const char* options;
        int k;
        int expected;
    };
    // Outside design mode limits are evaluated as expressions. A step of 0 becomes 1, text that
    // does not evaluate takes the default, and a boolean result or a value past the int range
    // gives 0.
    const Case cases[] = {
        {"MinValue=#3", opMinValue, 9999},
        {"MaxValue=2*3+1", opMaxValue, 7},
        {"StepValue=0", opStepValue, 1},
        {"ConstantSum=total", opConstantSum, 100},
        {"ResidualCode=#3 = 1", opResidualCode, 0},
        {"MaxValue=99999999999", opMaxValue, 0},
        {"MaxValue=2147483647+1", opMaxValue, 0},
    };
    for (const Case& c : cases) {
        q.setOptionsText(c.options);
        EXPECT_EQ(q.getIntOptionValue(c.k), c.expected) << c.options;
        q.DesignMode = true;
        EXPECT_EQ(q.getIntOptionValue(c.k), c.k == opStepValue ? 1 : c.k == opConstantSum ? 100 : 0);
        q.DesignMode = false;
    }
}

// Builds an answer table, one row per (code, element) pair, for subject "#1" with an empty open
// text.
std::unique_ptr<MemTable> answerRows(const std::vector<std::pair<int, int>>& codeAndElement) {
    auto t = std::make_unique<MemTable>();
    t->addField("Subs", FieldType::String, 64);
    t->addField("RCode", FieldType::Integer);
    t->addField("RText", FieldType::Memo);
    t->addField("Ele", FieldType::Integer);
    t->open();
    for (auto [code, element] : codeAndElement) t->appendRecord({"#1", code, "", element});
    return t;
}

// Lines of a code list, to compare against expected vectors.
std::vector<std::string> lines(const TCodeList& list) { return list.lines(); }

// Choice #1 with codes 0 to 4, where code 2 carries the option Min=5.
struct ChoiceFixture : ::testing::Test {
    ChoiceFixture() {
        q.Qnumber = 1;
        q.CodeFrame = std::make_unique<TCodeFrame>(1);
        q.CodeFrame->setText("0=Nothing\r\n1=One\r\n2=Two\r\n3=Three\r\n4=Four");
        q.CodeFrame->setObject(2, std::make_unique<TCodeItem>());
        q.CodeFrame->codeItem(2)->setValue("Min", "5");
    }
    TChoice q;
};

// Design mode ignores the valid list and the answer rows, shows the whole frame and copies its
// code items deeply.
TEST_F(ChoiceFixture, DesignModeShowsTheWholeFrame) {
    auto rows = answerRows({{100007, 0}});
    q.AnswerRows = rows.get();
    q.DesignMode = true;
    q.setFlag(flag::OwS, true);
    q.setValidCText("1");
    EXPECT_TRUE(q.shownCodes());
    EXPECT_EQ(lines(*q.ShownCodes), q.CodeFrame->lines());
    ASSERT_NE(q.ShownCodes->codeItem(2), nullptr);
    EXPECT_NE(q.ShownCodes->codeItem(2), q.CodeFrame->codeItem(2));
    EXPECT_EQ(q.ShownCodes->codeItem(2)->value("Min"), "5");
}

// Code 0 is shown in every case. "#*" allows all codes, ';' separates lines, and "cond -> [codes]"
// adds its codes only when cond holds. With #3 piped to 9999, code 4 is added only in the fourth
// case. getValidCText shows references piped and ';' as CRLF.
TEST_F(ChoiceFixture, ValidCodeListsChooseTheCodes) {
    struct Case {
        const char* valid;
        std::vector<std::string> shown;
        const char* pipedList;
    };
    const Case cases[] = {
        {"#*", {"0=Nothing", "1=One", "2=Two", "3=Three", "4=Four"}, "0,1,2,3,4"},
        {"1,3..4", {"0=Nothing", "1=One", "3=Three", "4=Four"}, "1,3..4"},
        {"[2];#3=1 -> [4]", {"0=Nothing", "2=Two"}, "[2]\r\n9999=1 -> [4]"},
        {"#3=9999 -> [4]", {"0=Nothing", "4=Four"}, "9999=9999 -> [4]"},
        {"9", {"0=Nothing"}, "9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.valid);
        q.setValidCDText(c.valid);
        EXPECT_TRUE(q.shownCodes());
        EXPECT_EQ(lines(*q.ShownCodes), c.shown);
        EXPECT_EQ(q.getValidCText(), c.pipedList);
    }
}

// No code of the valid list is in the frame, so shownCodes fails unless OwoS is set, and then the
// list is empty.
TEST_F(ChoiceFixture, OtherAnswersAndEmptyPages) {
    q.CodeFrame->setText("1=One\r\n2=Two");
    q.setValidCText("7");
    EXPECT_FALSE(q.shownCodes());
    q.setValidCText("7");
    q.setFlag(flag::OwoS, true);
    EXPECT_TRUE(q.shownCodes());
    EXPECT_TRUE(q.ShownCodes->empty());

    // Coded other-specify answers come from the answer rows.
    auto rows = answerRows({{100007, 0}, {2, 0}, {99, 0}});
    q.AnswerRows = rows.get();
    q.setFlag(flag::OwS, true);
    q.setValidCText("2");
    EXPECT_TRUE(q.shownCodes());
    // With OwS, the open code 100007 from the rows is added as "Code 100007". Row code 99 is not
    // shown.
    EXPECT_EQ(lines(*q.ShownCodes), (std::vector<std::string>{"2=Two", "100007=Code 100007"}));

    // A range of billions of open codes shows a bounded number of them.
    q.AnswerRows = nullptr;
    // The open-code range is cut to 10000 codes, 100001 through 110000.
    q.setValidCText("100001..2000000000");
    EXPECT_TRUE(q.shownCodes());
    EXPECT_EQ(q.ShownCodes->count(), 10000);
    EXPECT_EQ(q.ShownCodes->line(9999), "110000=Code 110000");

    // An item with no code frame still reports success.
    TChoice noFrame;
    EXPECT_TRUE(noFrame.shownCodes());
}

TEST(Piping, ShownElementsOfAPageBlock) {
    TBlockStart page;
    page.setQType(26);
    page.Qnumber = 3;
    page.Battery = std::make_unique<TCodeFrame>(-3);
    page.Battery->setText("1=Tea\r\n2=Coffee");
    auto rows = answerRows({{2, 0}, {50, 0}, {100003, 0}});
    page.AnswerRows = rows.get();
    page.setFlag(flag::BOwS, true);
    page.setFlag(flag::BOwoS, true);
    page.setValidBText("1");
    EXPECT_TRUE(page.shownElements());
    // Coffee shows though only 1 is valid, with code 2 among the answer rows. BOwS adds the other
    // answered codes 50 and 100003, and BOwoS appends 99003=Others.
    EXPECT_EQ(lines(*page.ShownElements),
              (std::vector<std::string>{"1=Tea", "2=Coffee", "50=Code 50", "100003=Code 100003", "99003=Others"}));

    // Elsewhere the elements answered come from "Ele" and only open codes count.
    TNumeric numeric;
    numeric.setQType(4);
    numeric.Battery = std::make_unique<TCodeFrame>(-4);
    numeric.Battery->setText("1=Row");
    // A numeric item reads elements from "Ele", and only the open code 100009 is added. 7 is not.
    auto eleRows = answerRows({{1, 100009}, {1, 7}});
    numeric.AnswerRows = eleRows.get();
    numeric.setFlag(flag::BOwS, true);
    numeric.setValidBText("1");
    EXPECT_TRUE(numeric.shownElements());
    EXPECT_EQ(lines(*numeric.ShownElements), (std::vector<std::string>{"1=Row", "100009=Code 100009"}));
}

// An answer store with fixed answers.
class FixedStore : public IDataCollection {
public:
    // A store with fixed answers: open texts echo project and code, and answers echo the
    // reference. answeredCodes records the reference it was asked for and always returns codes 1
    // and 3.
    std::string openText(const std::string& projectId, std::int32_t code) override {
        return projectId + " open " + std::to_string(code);
    }
    std::string answer(TSample* sample, TZRSpec& reference, bool asText) override {
        return (asText ? "text of " : "codes of ") + reference.QPart()->Text() +
               (sample ? " for " + sample->value("name") : "");
    }
    MemTable* answerRows(const std::string&, std::int32_t, std::int32_t, const std::string&) override {
        return nullptr;
    }
    void passedOver(const std::string&, std::int32_t, std::int32_t, const std::string&) override {}
    TzrList answeredCodes(TSample*, std::string_view reference) override {
        lastReference = std::string(reference);
        TzrList codes;
        codes.add(3);
        codes.add(1);
        return codes;
    }
    std::string lastReference;
};

// Installs the store for each test and removes it in the destructor, so later tests run without
// one.
struct WithStore : ChoiceFixture {
    WithStore() { setDataCollection(&store); }
    ~WithStore() override { setDataCollection(nullptr); }
    FixedStore store;
};

TEST_F(WithStore, AnswersComeFromTheStore) {
    TSample sample;
    sample.setValue("name", "Ann");
    // A braced reference is asked for as text and a bare one as codes. The reference text passed
    // excludes "@1".
    EXPECT_EQ(TQuestion::ReplaceZRSpecs(&sample, "A {#3} B #4@1"), "A text of 3 for Ann B codes of 4 for Ann");
    q.project_id = "P9";
    EXPECT_EQ(q.OpenText(100001), "P9 open 100001");
}

// "==#5" shows, in frame order, the codes the store returns as answered for #5, and the RandC flag
// is cleared. Without a store all five codes are shown.
TEST_F(WithStore, AnswersOfAnotherItemAsTheShownCodes) {
    q.setFlag(flag::RandC, true);
    q.setValidCText("==#5");
    EXPECT_TRUE(q.shownCodes());
    EXPECT_EQ(store.lastReference, "#5");
    EXPECT_EQ(lines(*q.ShownCodes), (std::vector<std::string>{"1=One", "3=Three"}));
    EXPECT_FALSE(q.getFlag(flag::RandC));

    setDataCollection(nullptr);
    q.setValidCText("==#5");
    EXPECT_TRUE(q.shownCodes());
    EXPECT_EQ(q.ShownCodes->count(), 5);
}

} // namespace
} // namespace zerol
