// Conditions read and evaluated end to end: how each text is parsed (the
// tree), and the kind and text of its value.
#include "expression/expression.h"

#include <gtest/gtest.h>

namespace zerol {
namespace {

struct Case {
    const char* text;
    const char* tree;
    const char* kind; // TokenNames entry of the value's kind
    const char* value; // AsString of the parsed group
};

void PrintTo(const Case& c, std::ostream* os) { *os << '`' << c.text << '`'; }

class ExpressionTable : public testing::TestWithParam<Case> {};

TEST_P(ExpressionTable, ParsesAndEvaluates) {
    const Case& c = GetParam();
    std::unique_ptr<TExpression> group = ParseExpression(c.text);
    EXPECT_EQ(TreeText(*group), c.tree);
    EXPECT_EQ(tokenName(EvaluateText(c.text).Kind), c.kind);
    EXPECT_EQ(group->AsString(), c.value);
}

// Binding strength, associativity and the forms operators are written in.
INSTANTIATE_TEST_SUITE_P(Precedence, ExpressionTable, testing::Values(
    Case{"q1=1 & q2=2 | q3=3", "TOR(TAND(EQ(q1,1),EQ(q2,2)),EQ(q3,3))", "Y/N", "False"},
    Case{"q1=1 | q2=2 & q3=3", "TOR(EQ(q1,1),TAND(EQ(q2,2),EQ(q3,3)))", "Y/N", "False"},
    Case{"q1=1 & q2 IN [1,2]", "TAND(EQ(q1,1),TIN(q2,[1,2]))", "Y/N", "False"},
    Case{"a = 2*3+4", "EQ(a,PLUS(MULTIPLE(2,3),4))", "Y/N", "False"},
    Case{"1 + 2 * 3 - 4", "MINUS(PLUS(1,MULTIPLE(2,3)),4)", "IntValue", "3"},
    Case{"10 - 4 - 3", "MINUS(MINUS(10,4),3)", "IntValue", "3"},
    Case{"x -> 1 || 2", "TIF(x,TELSE(1,2))", "IntValue", "2"},
    Case{"TRUE and true AND tRuE", "TAND(TAND(TRUE,true),tRuE)", "Y/N", "True"},
    Case{"TRUE & 1 | 0", "TOR(TAND(TRUE,1),0)", "Y/N", "True"},
    Case{"1 <> 2", "NE(1,2)", "Y/N", "True"},
    Case{"1 != 1", "NE(1,1)", "Y/N", "False"},
    Case{"2 ~ [2]", "TIN(2,[2])", "Y/N", "True"},
    // NOT takes only the next token.
    Case{"NOT a = 1", "EQ(TNOT(_,a),1)", "Y/N", "False"},
    Case{"NOT (1 = 2)", "TNOT(_,(EQ(1,2)))", "Y/N", "True"},
    // An operator right after another that binds no tighter is lost with
    // its operand; the first stays without one.
    Case{"NOT NOT TRUE", "NOT", "Y/N", "False"},
    Case{"3 * -x", "MULTIPLE(3,_)", "Null", ""}));

// Where "-" is a sign and where an operator.
INSTANTIATE_TEST_SUITE_P(Minus, ExpressionTable, testing::Values(
    Case{"-1", "-1", "IntValue", "-1"},
    Case{"5-1", "MINUS(5,1)", "IntValue", "4"},
    Case{"5 -1", "MINUS(5,1)", "IntValue", "4"},
    Case{"5 - -1", "MINUS(5,-1)", "IntValue", "6"},
    Case{"=-1", "EQ(_,-1)", "Y/N", "False"},
    Case{"a-1", "MINUS(a,1)", "ERR", "Cannot apply \"-\" to StrVal and IntValue"},
    // After a complete operand, even one an operator scanned, or a group.
    Case{"4 = 5-1", "EQ(4,MINUS(5,1))", "Y/N", "True"},
    Case{"1+2-3", "MINUS(PLUS(1,2),3)", "IntValue", "0"},
    Case{"(5)-1", "MINUS((5),1)", "IntValue", "4"},
    Case{"(-1)", "(-1)", "IntValue", "-1"},
    // Inside a list a "-" is always an operator.
    Case{"[-1, 2]", "[MINUS(_,1),2]", "ValList", "[2]"},
    Case{"[5-1]", "[MINUS(5,1)]", "ValList", "[4]"}));

// Words, strings, and characters the language has no use for.
INSTANTIATE_TEST_SUITE_P(Scanning, ExpressionTable, testing::Values(
    Case{"Q1_a", "Q1_a", "StrVal", "-999999999"},
    Case{"null", "null", "Null", ""},
    Case{"FALSE", "FALSE", "Y/N", "False"},
    Case{"\"a b\" = \"a b\"", "EQ(a b,a b)", "Y/N", "True"},
    Case{"\"a\\\"b\"", "a\\\"b", "StrVal", "a\\\"b"},
    Case{"\"abc", "ERR\"Quotation (\") mismatch\"", "ERR", "Quotation (\") mismatch"},
    Case{"\"abc\\", "ERR\"Quotation (\") mismatch\"", "ERR", "Quotation (\") mismatch"},
    Case{"1..2", "RANGE(1,2)", "..", "1..2"},
    Case{"3.5", "tkNull(3,5)", "Null", ""},
    Case{"1 -> 2", "TIF(1,2)", "IntValue", "2"},
    Case{"1 || 2", "TELSE(1,2)", "Null", ""},
    // Only the space separates tokens; a tab or line break is an error.
    Case{"1\t", "ERROR(1,_)", "ERR", "\t"},
    Case{"1 =\n1", "IntValue(EQ(1,_),_)", "IntValue", "1"},
    Case{"a\t= 1", "_", "ERR", ""},
    // An error character is one whole UTF-8 character.
    Case{"x = \xC3\xA9", "EQ(x,_)", "Y/N", "False"},
    Case{"\xC3\xA9", "ERR\"\xC3\xA9\"", "ERR", "\xC3\xA9"},
    Case{"\xC3", "ERR\"\xC3\"", "ERR", "\xC3"},
    // Two operands in a row: the second is the root, even over an error.
    Case{"; 1", "IntValue(ERR\";\",_)", "IntValue", "1"},
    Case{"#12@3$2 = 1", "EQ(#12@3$2,1)", "Y/N", "False"},
    Case{"#?", "ERROR(#,_)", "ERR", "?"}));

// Groups, lists and where they go wrong.
INSTANTIATE_TEST_SUITE_P(Grouping, ExpressionTable, testing::Values(
    Case{"", "_", "Null", ""},
    Case{"   ", "_", "Null", ""},
    Case{"(1", "(1)", "IntValue", "1"},
    Case{"(a = 1", "(EQ(a,1))", "Y/N", "False"},
    Case{"(a, b)", "ERROR(VARIABLE((ERROR(a,_)),_),_)", "ERR", ""},
    Case{")", "ERR\"\"", "ERR", ""},
    Case{"1) = 1", "ERROR(1,_)", "ERR", ""},
    Case{"a b", "VARIABLE(a,_)", "StrVal", "-999999999"},
    Case{"[1,3..5,7]", "[1,RANGE(3,5),7]", "ValList", "[1,3..5,7]"},
    Case{"[1 2]", "[]", "ValList", "[]"},
    Case{"[1,,2]", "[1,2]", "ValList", "[1..2]"},
    Case{"[[1,2],3]", "[[1,2],3]", "ValList", "[1..3]"},
    Case{"[(1)+2]", "[(PLUS(1,2))]", "ValList", "[3]"},
    // At the end of the text an operator's right operand is an empty null token.
    Case{"[1,2]..", "RANGE([1,2],)", "..", "0..0"},
    Case{"[5..1, 9]", "[RANGE(5,1),9]", "ValList", "[9]"},
    Case{"[1..2000000000] = [1..2000000000]", "EQ([RANGE(1,2000000000)],[RANGE(1,2000000000)])", "Y/N",
         "True"},
    // An unclosed list is an error, not the list of what was read.
    Case{"[1,2", "ERR\"[1,2\"", "ERR", "[1,2"},
    Case{"x IN [1,2", "TIN(x,_)", "Y/N", "False"}));

// Values of each operator for each pair of kinds that means something.
INSTANTIATE_TEST_SUITE_P(Values, ExpressionTable, testing::Values(
    Case{"3 = [1..5]", "EQ(3,[RANGE(1,5)])", "Y/N", "True"},
    Case{"[1..5] = 3", "EQ([RANGE(1,5)],3)", "Y/N", "False"},
    Case{"[1,2] = [2,1]", "EQ([1,2],[2,1])", "Y/N", "True"},
    Case{"3 != [1..5]", "NE(3,[RANGE(1,5)])", "Y/N", "True"},
    Case{"TRUE != TRUE", "NE(TRUE,TRUE)", "Y/N", "False"},
    Case{"\"b\" > \"a\"", "GT(b,a)", "Y/N", "True"},
    Case{"\"ab\" < \"abc\"", "LT(ab,abc)", "Y/N", "True"},
    Case{"\"Z\" < \"a\"", "LT(Z,a)", "Y/N", "True"},
    Case{"\"\xC3\xA9\" > \"z\"", "GT(\xC3\xA9,z)", "Y/N", "True"},
    Case{"2 >= 2", "GE(2,2)", "Y/N", "True"},
    Case{"[1,2] <= [1..3]", "LE([1,2],[RANGE(1,3)])", "Y/N", "True"},
    Case{"[1..3] >= [2]", "GE([RANGE(1,3)],[2])", "Y/N", "True"},
    Case{"[1..3] <= [2]", "LE([RANGE(1,3)],[2])", "Y/N", "False"},
    Case{"[1,2] < [1..3]", "LT([1,2],[RANGE(1,3)])", "Y/N", "False"},
    Case{"[1,2] + [2,5]", "PLUS([1,2],[2,5])", "ValList", "[1..2,5]"},
    Case{"[1..5] - [3]", "MINUS([RANGE(1,5)],[3])", "ValList", "[1..2,4..5]"},
    Case{"[1..5] * [4..9]", "MULTIPLE([RANGE(1,5)],[RANGE(4,9)])", "ValList", "[4..5]"},
    Case{"7 / 2", "DIVIDE(7,2)", "IntValue", "3"},
    Case{"-7 / 2", "DIVIDE(-7,2)", "IntValue", "-3"},
    Case{"1 -> 5 || 6", "TIF(1,TELSE(5,6))", "IntValue", "5"},
    Case{"0 -> 5 || 6", "TIF(0,TELSE(5,6))", "IntValue", "6"},
    Case{"0 -> 5", "TIF(0,5)", "Null", ""},
    Case{"1 -> || 6", "TIF(1,TELSE(_,6))", "Null", ""},
    // An integer is true by its lowest byte.
    Case{"256 -> 5 || 6", "TIF(256,TELSE(5,6))", "IntValue", "6"},
    Case{"NOT FALSE", "TNOT(_,FALSE)", "Y/N", "True"},
    Case{"NOT 0", "TNOT(_,0)", "Y/N", "False"},
    Case{"2 IN [1..3]", "TIN(2,[RANGE(1,3)])", "Y/N", "True"},
    Case{"[4,9] IN [1..5]", "TIN([4,9],[RANGE(1,5)])", "Y/N", "True"},
    Case{"[7,9] IN [1..5]", "TIN([7,9],[RANGE(1,5)])", "Y/N", "False"},
    Case{"2 IN 2", "TIN(2,2)", "Y/N", "False"},
    Case{"3..5", "RANGE(3,5)", "..", "3..5"},
    Case{"\"7\"..\"x\"", "RANGE(7,x)", "..", "7..0"},
    Case{"\"$10\"..3", "RANGE($10,3)", "..", "16..3"}, // the platform reads hexadecimal
    Case{"x", "x", "StrVal", "-999999999"},
    // A missing operand is null: comparisons fail except "!=", which holds
    // for values of different kinds; arithmetic with null is null.
    Case{"= 5", "EQ(_,5)", "Y/N", "False"},
    Case{"!= 5", "NE(_,5)", "Y/N", "True"},
    Case{"1 + NULL", "PLUS(1,NULL)", "Null", ""},
    Case{"NULL / 2", "DIVIDE(NULL,2)", "Null", ""},
    Case{"2 / NULL", "DIVIDE(2,NULL)", "ERR", "Cannot apply \"/\" to IntValue and Null"},
    Case{"1 + \"a\"", "PLUS(1,a)", "ERR", "Cannot apply \"+\" to IntValue and StrVal"},
    Case{"[1] * 2", "MULTIPLE([1],2)", "ERR", "Cannot apply \"*\" to ValList and IntValue"},
    // An error value never makes a comparison hold, and arithmetic carries it.
    Case{"(@) != 1", "NE((ERR\"@\"),1)", "Y/N", "False"},
    Case{"(@) + 1", "PLUS((ERR\"@\"),1)", "ERR", "@"}));

} // namespace
} // namespace zerol
