// `zerol eval`, run as the real program.

#include "cli_fixture.h"

#include <gtest/gtest.h>

namespace {

using ZerolEval = zerol::test::CliTest;
using zerol::test::CliOutcome;

TEST_F(ZerolEval, PrintsKindAndTextOfEachExpression) {
    // Each expression prints one line, its kind and its text split by a tab; [1,2] + [2,5] merges
    // into [1..2,5], and an unreadable "[1,2" prints ERR with its text, yet the exit code stays 0.
    CliOutcome r =
        zerol({"eval", "2 IN [1..3]", "1 + 2", "[1,2] + [2,5]", "3..5", "", "x", "[1,2"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "Y/N\tTrue\n"
                     "IntValue\t3\n"
                     "ValList\t[1..2,5]\n"
                     "..\t3..5\n"
                     "Null\t\n"
                     "StrVal\t-999999999\n"
                     "ERR\t[1,2\n");
}

TEST_F(ZerolEval, TreePrintsHowEachTextWasRead) {
    // --tree adds a second line with the parsed tree: & binds tighter than |, and a range inside a
    // list becomes RANGE.
    CliOutcome r = zerol({"eval", "--tree", "q1=1 & q2=2 | q3=3", "[1,3..5,7]", "(a, b)", " "});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "Y/N\tFalse\nTOR(TAND(EQ(q1,1),EQ(q2,2)),EQ(q3,3))\n"
                     "ValList\t[1,3..5,7]\n[1,RANGE(3,5),7]\n"
                     "ERR\t\nERROR(VARIABLE((ERROR(a,_)),_),_)\n"
                     "Null\t\n_\n");
}

TEST_F(ZerolEval, ErrorsPrintTheirMessageAndExitOne) {
    // A failed expression prints "error" and its message, the ones after it still run, and any
    // failure makes the exit code 1.
    CliOutcome r = zerol({"eval", "--tree", "1/0", "#12:", "2=2"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "error\tDivision by zero in 1 / 0\n"
                     "error\tReference \"#12:\" has no number after \":\"\n"
                     "Y/N\tTrue\nEQ(2,2)\n");
}

TEST_F(ZerolEval, Arguments) {
    // After "--" every argument is an expression, even one that starts with a dash.
    CliOutcome r = zerol({"eval", "--", "--tree", "-1"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "Null\t\nIntValue\t-1\n"); // "--tree" read as an expression
    // No expression and an unknown option both give exit code 2.
    EXPECT_EQ(zerol({"eval"}).code, 2);
    EXPECT_EQ(zerol({"eval", "--bogus", "1"}).code, 2);
    r = zerol({"eval", "--help"});
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.out.find("zerol eval [--tree]"), std::string::npos);
}

} // namespace
