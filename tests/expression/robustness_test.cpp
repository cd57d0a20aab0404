// What no text may do: crash the evaluator by nesting or by sheer length,
// or fail in any way other than an error value or ExpressionError.
#include "expression/expression.h"

#include <gtest/gtest.h>

namespace zerol {
namespace {

// Joins n copies of s; n of zero or less gives an empty string.
std::string repeat(std::string_view s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

TEST(Robustness, PlatformErrorsRaiseExpressionError) {
    struct Case {
        const char* text;
        const char* message;
    };
    for (const Case& c : {
             Case{"99999999999", "Number \"99999999999\" is outside the 32-bit integer range"},
             Case{"x = -2147483649", "Number \"-2147483649\" is outside the 32-bit integer range"},
             Case{"2147483647+1", "Integer overflow in 2147483647 + 1"},
             Case{"-2147483647 - 2", "Integer overflow in -2147483647 - 2"},
             Case{"65536*65536", "Integer overflow in 65536 * 65536"},
             Case{"-2147483648 / -1", "Integer overflow in -2147483648 / -1"},
             Case{"1/0", "Division by zero in 1 / 0"},
             Case{"0 / 0", "Division by zero in 0 / 0"},
             Case{"#1@99999999999", "Number \"99999999999\" is outside the 32-bit integer range"},
             Case{"#12^", "Reference \"#12^\" has no number after \"^\""},
         }) {
        SCOPED_TRACE(c.text);
        try {
            EvaluateText(c.text);
            ADD_FAILURE() << "no exception";
        } catch (const Error& e) { // callers may catch the base type
            EXPECT_NE(dynamic_cast<const ExpressionError*>(&e), nullptr);
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    // Values at the edge of the range are fine.
    EXPECT_EQ(EvaluateText("-2147483648").intValue(), INT32_MIN);
    EXPECT_EQ(EvaluateText("2147483646 + 1").intValue(), INT32_MAX);
}

TEST(Robustness, DeepNestingGivesAnErrorValue) {
    // Each text goes past the nesting limit through groups, lists, prefix operators, chained "=",
    // or nested references. The result must be an ERROR value carrying NestingTooDeep, not an
    // exception or a crash.
    for (const std::string& text : {
             repeat("(", 100000),
             repeat("[", 100000),
             repeat("(", 5000) + "1" + repeat(")", 5000),
             repeat("[", 5000) + "1" + repeat("]", 5000),
             repeat("!", 100000) + "x",
             repeat("-", 100000) + "1",
             repeat("NOT ", 50000) + "x",
             "x = " + repeat("= ", 50000),
             repeat("#1$", 50000),
             repeat("#1$(", 50000),
             repeat("#1$?([", 50000),
             repeat("[(", 50000),
         }) {
        SCOPED_TRACE(text.substr(0, 12));
        TzrValue v = EvaluateText(text);
        EXPECT_EQ(v.Kind, TokenTypes::ERROR);
        EXPECT_EQ(v.Text, NestingTooDeep);
    }

    std::size_t pos = 0;
    std::string refs = repeat("#1$", 50000);
    // Called directly, ParseSpec still consumes the whole text, and the too-deep marker ends up as
    // the question part's text.
    auto spec = ParseSpec(refs, pos);
    EXPECT_EQ(pos, refs.size());
    EXPECT_EQ(spec->QPart()->Text(), NestingTooDeep);

    pos = 0;
    auto set = ParseSet(repeat("[", 50000), ']', pos);
    EXPECT_EQ(set->Kind(), TokenTypes::ERROR);
    EXPECT_EQ(set->AsString(), NestingTooDeep);
}

TEST(Robustness, RoutinesCalledAtTheEndOfTheTextStayThere) {
    const std::string_view text = "#1";
    std::size_t pos = text.size();
    EXPECT_EQ(NextToken(text, pos, TokenTypes::tkNull)->Kind(), TokenTypes::tkNull);
    // The unary + turns each capture-free lambda into a function pointer, so the braced list has a
    // single element type.
    for (auto parse : {+[](std::string_view t, std::size_t& p) -> std::unique_ptr<TToken> { return ParseNumber(t, p); },
                       +[](std::string_view t, std::size_t& p) -> std::unique_ptr<TToken> { return ParseWord(t, p); },
                       +[](std::string_view t, std::size_t& p) -> std::unique_ptr<TToken> { return ParseString(t, p); },
                       +[](std::string_view t, std::size_t& p) -> std::unique_ptr<TToken> { return ParseOperator(t, p); },
                       +[](std::string_view t, std::size_t& p) -> std::unique_ptr<TToken> { return ParseSpec(t, p); },
                       +[](std::string_view t, std::size_t& p) -> std::unique_ptr<TToken> { return ParseSpecHead(t, p); },
                       +[](std::string_view t, std::size_t& p) -> std::unique_ptr<TToken> { return ParseSpecPart(t, p); },
                       +[](std::string_view t, std::size_t& p) -> std::unique_ptr<TToken> { return ParseGroup(t, true, p); },
                       +[](std::string_view t, std::size_t& p) -> std::unique_ptr<TToken> { return ParseSet(t, ']', p); }}) {
        pos = text.size();
        // At the end of the text, each routine must return a token, never null, and must leave pos
        // unchanged.
        EXPECT_TRUE(parse(text, pos));
        EXPECT_EQ(pos, text.size());
    }
}

TEST(Robustness, NestingWithinTheLimitIsRead) {
    // 100 levels are within the limit, so these read and evaluate normally.
    EXPECT_EQ(EvaluateText(repeat("(", 100) + "7" + repeat(")", 100)).intValue(), 7);
    EXPECT_EQ(EvaluateText("5 IN " + repeat("[", 100) + "5" + repeat("]", 100)).boolValue(), true);
    EXPECT_EQ(EvaluateText(repeat("NOT (", 100) + "TRUE" + repeat(")", 100)).boolValue(), true);
}

// Long flat texts make trees as deep as they are long; evaluating, printing
// and freeing them must not recurse.
TEST(Robustness, LongFlatConditionsAreHandledWithoutRecursion) {
    const int n = 100000; // far deeper than a recursive walk survives under the sanitizers
    EXPECT_EQ(EvaluateText("1" + repeat("+1", n)).intValue(), n + 1);
    // A run of bare words is a run of operands; the last one is the root and evaluates to the
    // unresolved marker.
    EXPECT_EQ(EvaluateText(repeat("x ", n)).Text, "-999999999");

    auto group = ParseExpression("1" + repeat("-1", n));
    std::string tree = TreeText(*group);
    EXPECT_EQ(tree.substr(0, 12), "MINUS(MINUS(");
    // Each "-1" adds "MINUS(" and ",1)", nine characters, to the leading "1". For example, n = 1
    // gives "MINUS(1,1)", 9 + 1 = 10 characters.
    EXPECT_EQ(tree.size(), n * std::string("MINUS(,1)").size() + 1);
    EXPECT_EQ(group->AsString(), std::to_string(1 - n));
}

TEST(Robustness, LongListsInAnyOrder) {
    std::string text = "[";
    // Writes the evens from 200000 down to 2, joined by commas, with "]" after the last one:
    // 100000 values in descending order.
    for (int k = 200000; k > 0; k -= 2) text += std::to_string(k) + (k > 2 ? "," : "]");
    TzrValue v = EvaluateText(text + " + [[1..3],(5..7)]");
    ASSERT_EQ(v.Kind, TokenTypes::ValList);
    EXPECT_EQ(v.list().count(), 100000 + 4); // the evens, and 1, 3, 5, 7
    // Adding 1, 3, 5 and 7 fills every number up to 8, so the printed list opens with the range
    // "1..8".
    EXPECT_EQ(v.getStringValue().substr(0, 14), "1..8,10,12,14,");
}

TEST(Robustness, HugeRangesCostNothing) {
    // The parentheses make -2147483648 the low bound of the range. The count, 2^32 - 1, is only
    // valid as a 64-bit number. The printed form shows two ranges, not individual values.
    TzrValue v = EvaluateText("[(-2147483648)..2147483647] - [0]");
    ASSERT_EQ(v.Kind, TokenTypes::ValList);
    EXPECT_EQ(v.list().count(), 4294967295LL);
    EXPECT_EQ(v.getStringValue(), "-2147483648..-1,1..2147483647");
    EXPECT_TRUE(EvaluateText("2000000000 IN [1..2000000000]").boolValue());
}

} // namespace
} // namespace zerol
