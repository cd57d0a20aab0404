// Question references as piping reads them out of a text: ParseSpec at a
// position, its parts, and where it leaves the position.
#include "expression/expression.h"

#include <gtest/gtest.h>

namespace zerol {

// The questionnaire model defines the real sample; these tests only need
// distinct addresses.
class TSample {};

namespace {

// Collects the Text of each token, so a list of parts can be compared as one vector.
std::vector<std::string> texts(const std::vector<std::unique_ptr<TToken>>& tokens) {
    std::vector<std::string> out;
    for (const auto& t : tokens) out.push_back(t->Text());
    return out;
}

// Each case starts at the first "#". ParseSpec must move pos just past the reference. For example,
// in "Age: #3 years" pos goes from 5 to 7, leaving " years".
TEST(ParseSpec, ReadsTheReferenceAtPosAndStopsAfterIt) {
    struct Case {
        std::string text;
        std::string source; // Text of the reference
        std::string rest;   // what follows pos afterwards
    };
    for (const Case& c : std::vector<Case>{
             {"Age: #3 years", "#3", " years"},
             {"{#3@2}", "#3@2", "}"},
             {"#12@3$2$1=5", "#12@3$2$1", "=5"},
             {"#Q5$?(1,2) more", "#Q5$?(1,2)", " more"},
             {"#Q5$?(1,2] more", "#Q5$?(1,2]", " more"},
             {"#Q5$2(1,2)", "#Q5$2", "(1,2)"}, // arguments only after a wildcard
             {"#1:5^007!", "#1:5^007", "!"},
             {"#?", "#", "?"},
             {"#", "#", ""},
         }) {
        SCOPED_TRACE(c.text);
        std::size_t pos = c.text.find('#');
        std::unique_ptr<TZRSpec> spec = ParseSpec(c.text, pos);
        EXPECT_EQ(spec->Text(), c.source);
        EXPECT_EQ(c.text.substr(pos), c.rest);
        // The kind is ZRSpec even when the head is unreadable, as in "#?".
        EXPECT_EQ(spec->Kind(), TokenTypes::ZRSpec);
    }
}

TEST(ParseSpec, SplitsItsParts) {
    std::size_t pos = 0;
    // "#12@3$2$*" splits into the number 12, the code 3 after "@", and the sub parts "2" and "*".
    // A "*" in a sub part is no wildcard, so there are no arguments.
    auto spec = ParseSpec("#12@3$2$*", pos);
    EXPECT_EQ(spec->QPart()->Kind(), TokenTypes::IntValue);
    EXPECT_EQ(spec->QPart()->Text(), "12");
    ASSERT_TRUE(spec->CodePart());
    EXPECT_EQ(spec->CodePart()->Text(), "3");
    EXPECT_EQ(texts(spec->SubParts()), (std::vector<std::string>{"2", "*"}));
    EXPECT_FALSE(spec->HasWildcard());
    EXPECT_EQ(spec->Args(), nullptr);

    pos = 0;
    // "?" after "@" is a wildcard, so the bracketed "(1,3..4)" that follows is read as the
    // arguments, a list of two elements.
    spec = ParseSpec("#Q5@?$1(1,3..4)", pos);
    EXPECT_EQ(spec->QPart()->Kind(), TokenTypes::VARIABLE);
    EXPECT_TRUE(spec->HasWildcard());
    ASSERT_TRUE(spec->Args());
    EXPECT_EQ(spec->Args()->Elements().size(), 2u);
    EXPECT_EQ(spec->Args()->AsString(), "1,3..4");

    pos = 0;
    // The caret part "0012" reads back as "12", and the colon value keeps its sign.
    spec = ParseSpec("#*@1@2:-4^0012", pos);
    EXPECT_EQ(spec->QPart()->Kind(), TokenTypes::StrVal);
    EXPECT_EQ(spec->QPart()->Text(), "*");
    ASSERT_TRUE(spec->CodePart());
    EXPECT_EQ(spec->CodePart()->Text(), "2"); // a second "@" replaces the first
    EXPECT_EQ(spec->ColonValue(), -4);
    EXPECT_EQ(spec->CaretText(), "12");

    pos = 0;
    // An unreadable head gives an ERROR part with text "ERR", and no "@" part is read. pos stops
    // at 1, just after the "#".
    spec = ParseSpec("#?@1", pos);
    EXPECT_EQ(spec->QPart()->Kind(), TokenTypes::ERROR);
    EXPECT_EQ(spec->QPart()->Text(), "ERR");
    EXPECT_EQ(spec->CodePart(), nullptr);
    EXPECT_EQ(pos, 1u);

    pos = 0;
    // A sub part may be a group (Expr) or a list (ValList). A "$" followed by anything else yields
    // an ERROR part, and the reference text ends at that "$".
    spec = ParseSpec("#1$(4)$[5]$x", pos);
    ASSERT_EQ(spec->SubParts().size(), 3u);
    EXPECT_EQ(spec->SubParts()[0]->Kind(), TokenTypes::Expr);
    EXPECT_EQ(spec->SubParts()[1]->Kind(), TokenTypes::ValList);
    EXPECT_EQ(spec->SubParts()[2]->Kind(), TokenTypes::ERROR); // "x" is no part; it ends the reference
    EXPECT_EQ(spec->Text(), "#1$(4)$[5]$");

    // A nested reference takes every part that follows it.
    pos = 0;
    spec = ParseSpec("#1$#2@3$4", pos);
    ASSERT_EQ(spec->SubParts().size(), 1u);
    EXPECT_EQ(spec->SubParts()[0]->Text(), "#2@3$4");

    pos = 0;
    // A trailing "$" with nothing after it gives an empty tkNull part.
    spec = ParseSpec("#1$", pos);
    ASSERT_EQ(spec->SubParts().size(), 1u);
    EXPECT_EQ(spec->SubParts()[0]->Kind(), TokenTypes::tkNull);
}

TEST(ParseSpec, ColonOrCaretWithoutNumberRaises) {
    // Each text lacks a number after ":" or "^", or has one outside the 32-bit range. Both the
    // direct parse and full evaluation must throw.
    for (const char* text : {"#12:", "#12:x", "#12^", "#12^-", "#1:99999999999", "a = #1^2147483648"}) {
        SCOPED_TRACE(text);
        std::size_t pos = std::string_view(text).find('#');
        EXPECT_THROW(ParseSpec(text, pos), ExpressionError);
        EXPECT_THROW(EvaluateText(text), ExpressionError);
    }
    try {
        EvaluateText("#12:x");
    } catch (const ExpressionError& e) {
        // The message quotes the reference only as far as it was read, "#12:", without the "x".
        EXPECT_STREQ(e.what(), "Reference \"#12:\" has no number after \":\"");
    }
}

TEST(ParseSpec, SampleReachesEveryNestedReference) {
    TSample sample;
    std::size_t pos = 0;
    // The sample given to ParseSpec must reach references in a group sub part, in that group's own
    // nested reference, and in the wildcard arguments.
    auto spec = ParseSpec("#1$(#2$#3)@?(#4)", pos, &sample);
    EXPECT_EQ(spec->Sample(), &sample);
    // Sub part 0 is the group "(#2$#3)". Its root is the reference #2, whose first sub part is #3.
    auto* inGroup = dynamic_cast<TZRSpec*>(dynamic_cast<TExpression*>(spec->SubParts().at(0).get())->Root());
    ASSERT_TRUE(inGroup);
    auto* inSpec = dynamic_cast<TZRSpec*>(inGroup->SubParts().at(0).get());
    ASSERT_TRUE(spec->Args());
    auto* inArgs = dynamic_cast<TZRSpec*>(spec->Args()->Elements().at(0).get());
    for (TZRSpec* n : {inGroup, inSpec, inArgs}) {
        ASSERT_TRUE(n);
        EXPECT_EQ(n->Sample(), &sample);
    }

    // Through operators, groups and lists of a whole condition, too.
    auto group = ParseExpression("#5 = 1 & (2 IN [#6])");
    // SetSample on a parsed group passes the sample down its whole tree after parsing.
    group->SetSample(&sample);
    auto* andOp = group->Root();
    // The root is "&". Its left is the "=" whose left operand is #5; its right is the group whose
    // root is IN, and the list on IN's right holds #6.
    EXPECT_EQ(dynamic_cast<TZRSpec*>(andOp->Left()->Left())->Sample(), &sample);
    auto* in = dynamic_cast<TExpression*>(andOp->Right())->Root();
    EXPECT_EQ(dynamic_cast<TZRSpec*>(dynamic_cast<TZRSet*>(in->Right())->Elements()[0].get())->Sample(),
              &sample);
}

// The hooks resolve what piping left in a text.
class Hooks : public testing::Test {
protected:
    // The hooks are global. Clearing them keeps later tests from calling lambdas that capture
    // locals of a finished test.
    void TearDown() override {
        OnSpecValue = nullptr;
        OnVariableValue = nullptr;
    }
};

TEST_F(Hooks, ResolveReferencesOnceAndVariables) {
    TSample sample;
    std::vector<std::pair<std::string, TSample*>> asked;
    // Records each reference asked for, with the sample it came with, and answers "yes" only for
    // question 1.
    OnSpecValue = [&](TZRSpec& spec, TSample* s) {
        asked.emplace_back(spec.Text(), s);
        return std::string(spec.QPart()->Text() == "1" ? "yes" : "no");
    };
    OnVariableValue = [](TzrVar& v) { return v.Text() == "city" ? std::string("Oslo") : std::string(); };

    auto group = ParseExpression("#1 = \"yes\" & #2@3 = \"no\" & city = \"Oslo\"");
    group->SetSample(&sample);
    group->Evaluate();
    EXPECT_EQ(group->AsString(), "True");
    // The second evaluation adds nothing to asked, which must still hold exactly the two
    // references.
    group->Evaluate(); // references keep their value
    using Asked = std::vector<std::pair<std::string, TSample*>>;
    EXPECT_EQ(asked, (Asked{{"#1", &sample}, {"#2@3", &sample}}));

    // Without SetSample, the hook receives a null sample. "#9" is not question 1, so the value is
    // "no".
    EXPECT_EQ(EvaluateText("#9").getStringValue(), "no");
    EXPECT_EQ(asked.back(), (std::pair<std::string, TSample*>{"#9", nullptr}));
    // An empty answer from the variable hook still leaves a StrVal value.
    EXPECT_EQ(EvaluateText("nowhere").Kind, TokenTypes::StrVal);
}

TEST_F(Hooks, WithoutHooksValuesAreTheUnresolvedMarker) {
    auto group = ParseExpression("#4");
    // The order of these checks matters: the marker appears only after GetValueKind has resolved
    // the value.
    EXPECT_EQ(group->Root()->AsString(), ""); // a reference's text is its value so far
    EXPECT_EQ(group->Root()->GetValueKind(), TokenTypes::VARIABLE);
    EXPECT_EQ(group->Root()->AsString(), "-999999999");
}

TEST(ParseSet, BareListRunsToTheEndOfTheText) {
    std::size_t pos = 0;
    // A '\0' closer means the list has no closing bracket and runs to the end of the text; pos 8
    // is the text's length. The adjacent 1 and 2 print merged as "1..2".
    auto set = ParseSet("1,2,5..7", '\0', pos);
    EXPECT_EQ(set->Kind(), TokenTypes::ValList);
    EXPECT_EQ(set->Elements().size(), 3u);
    EXPECT_EQ(set->AsString(), "1..2,5..7");
    EXPECT_EQ(pos, 8u);

    pos = 0;
    // With no closer expected, a stray "]" makes the result an ERROR. pos still ends at the text's
    // end.
    set = ParseSet("1,2]", '\0', pos);
    EXPECT_EQ(set->Kind(), TokenTypes::ERROR);
    EXPECT_EQ(pos, 4u);

    pos = 0;
    set = ParseSet("", '\0', pos);
    EXPECT_EQ(set->Kind(), TokenTypes::ValList);
    EXPECT_EQ(set->AsString(), "");
}

} // namespace
} // namespace zerol
