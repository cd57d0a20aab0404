// `zerol eval`, run as the real program.

#include <gtest/gtest.h>

#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct Outcome {
    int code;
    std::string out;
};

// Runs zerol with these arguments, no shell in between; stderr is dropped.
Outcome zerol(std::vector<std::string> args) {
    args.insert(args.begin(), ZEROL_CLI);
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {-1, {}};
    pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], 1);
        close(pipeFds[0]);
        close(pipeFds[1]);
        if (FILE* null = freopen("/dev/null", "w", stderr); !null) _exit(126);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(pipeFds[1]);
    std::string out;
    char buf[4096];
    for (ssize_t n; (n = read(pipeFds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<std::size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

TEST(ZerolEval, PrintsKindAndTextOfEachExpression) {
    Outcome r = zerol({"eval", "2 IN [1..3]", "1 + 2", "[1,2] + [2,5]", "3..5", "", "x", "[1,2"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out,
              "Y/N\tTrue\n"
              "IntValue\t3\n"
              "ValList\t[1..2,5]\n"
              "..\t3..5\n"
              "Null\t\n"
              "StrVal\t-999999999\n"
              "ERR\t[1,2\n");
}

TEST(ZerolEval, TreePrintsHowEachTextWasRead) {
    Outcome r = zerol({"eval", "--tree", "q1=1 & q2=2 | q3=3", "[1,3..5,7]", "(a, b)", " "});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out,
              "Y/N\tFalse\nTOR(TAND(EQ(q1,1),EQ(q2,2)),EQ(q3,3))\n"
              "ValList\t[1,3..5,7]\n[1,RANGE(3,5),7]\n"
              "ERR\t\nERROR(VARIABLE((ERROR(a,_)),_),_)\n"
              "Null\t\n_\n");
}

TEST(ZerolEval, ErrorsPrintTheirMessageAndExitOne) {
    Outcome r = zerol({"eval", "--tree", "1/0", "#12:", "2=2"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out,
              "error\tDivision by zero in 1 / 0\n"
              "error\tReference \"#12:\" has no number after \":\"\n"
              "Y/N\tTrue\nEQ(2,2)\n");
}

TEST(ZerolEval, Arguments) {
    Outcome r = zerol({"eval", "--", "--tree", "-1"});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "Null\t\nIntValue\t-1\n"); // "--tree" read as an expression
    EXPECT_EQ(zerol({"eval"}).code, 2);
    EXPECT_EQ(zerol({"eval", "--bogus", "1"}).code, 2);
    r = zerol({"eval", "--help"});
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.out.find("zerol eval [--tree]"), std::string::npos);
}

} // namespace
