// zerol eval [--tree] EXPR...: what the condition language makes of a text,
// for users checking their conditions.

#include "cli/command.h"
#include "expression/expression.h"

#include <iostream>
#include <string>
#include <vector>

namespace zerol::cli {
namespace {

const char* kHelp = R"(Usage: zerol eval [--tree] [--] EXPR...

Evaluates each condition EXPR as a survey would, and prints one line each:

  KIND<TAB>TEXT

KIND names the kind of the value (Y/N, IntValue, ValList, .., StrVal,
Null, ERR, ...) and TEXT is its text: "Y/N<TAB>True", "IntValue<TAB>3",
"ValList<TAB>[1..2,5]", "..<TAB>3..5", and "Null<TAB>" for an empty text.
Question references (#12) and names (q1) have no answers here; they read
as the text -999999999. A condition holds when it gives Y/N True.

With --tree a second line shows how the text was read: an operator as its
kind with (left,right) and "_" for a missing side, a list in brackets, a
part in parentheses as (...), an unreadable piece as ERR"text":

  q1=1 & q2=2 | q3=3    TOR(TAND(EQ(q1,1),EQ(q2,2)),EQ(q3,3))
  [1,3..5,7]            [1,RANGE(3,5),7]

A number outside the 32-bit range, integer overflow, division by zero, or
a ":" or "^" in a reference without digits prints "error<TAB>message".

Exit status: 0 every expression evaluated, 1 at least one printed an
error, 2 bad arguments.
)";

// Arguments are scanned once. Until a "--" is seen, "--tree" sets the flag and any other argument
// longer than two characters that starts with "--" is a usage error. After "--", every argument is
// an expression text, even "--tree". All other arguments are kept as texts, in order.
int run(const Args& args) {
    bool tree = false;
    bool options = true;
    std::vector<std::string> texts;
    for (const std::string& a : args) {
        if (options && a == "--tree") {
            tree = true;
        } else if (options && a == "--") {
            options = false;
        } else if (options && a.size() > 2 && a.compare(0, 2, "--") == 0) {
            return usageError("eval", "unknown option " + a);
        } else {
            texts.push_back(a);
        }
    }
    if (texts.empty()) return usageError("eval", "no expression given");

    // Each text is handled on its own: an ExpressionError prints an error line and sets the status
    // to 1, but the remaining texts are still evaluated.
    int status = 0;
    for (const std::string& text : texts) {
        // The output is built here and written only after every step for this text is done, so a
        // failing text never leaves half a line on standard output.
        std::string lines;
        try {
            TzrValue value = EvaluateText(text);
            std::unique_ptr<TExpression> group = ParseExpression(text);
            // The line pairs the kind name of the evaluated value with the AsString text of the
            // parsed expression.
            lines = std::string(tokenName(value.Kind)) + '\t' + group->AsString() + '\n';
            if (tree) lines += TreeText(*group) + '\n';
        } catch (const ExpressionError& e) {
            lines = std::string("error\t") + e.what() + '\n';
            status = 1;
        }
        std::cout << lines;
    }
    return status;
}

// Registers the command under "eval" when static objects are initialised; main finds it there by
// name.
const Registration registration{"eval", "Evaluate conditions and show how they are read", kHelp, run};

} // namespace
} // namespace zerol::cli
