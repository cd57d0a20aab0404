/*
 * Tests the run log. Each entry is a header line, holding a short date-time and the text
 * base_tests, followed by the message line, and both lines end in CR LF. The file is the set path
 * if there is one, then ZEROL_RUN_LOG, then zr_run.log in TMPDIR. A write that fails does not
 * throw, a symlink is not written through, and entries from concurrent threads stay whole. The
 * fixture gives each test its own folder and clears the setting and the variable afterwards, so no
 * path carries over into the next test.
 */
#include "base/run_log.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace zerol;
namespace fs = std::filesystem;

namespace {

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A private folder per test; the run log setting is put back afterwards.
class RunLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep runs and tests out of each other's folders.
        // Removing the folder first clears anything left from an earlier run.
        dir = fs::temp_directory_path() /
              ("zerol-runlog-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        // Emptying the setting lets later tests fall back to the environment and the temporary
        // folder.
        setRunLogPath("");
        unsetenv("ZEROL_RUN_LOG");
        fs::remove_all(dir);
    }
    fs::path dir;
};

} // namespace

TEST_F(RunLogTest, AppendsHeaderAndMessageLines) {
    const fs::path log = dir / "run.log";
    setRunLogPath(log.string());
    runLog("CData nil");
    runLog("item %d of %s", {3, "Q1"});
    // A mismatched argument leaves the format text unformatted in the log.
    runLog("bad %d", {"x"}); // a format error still logs the entry
    // Day and month take one or two digits, the year two, and each time part two.
    const std::string head = R"(\d{1,2}-\d{1,2}-\d{2} \d{2}:\d{2}:\d{2}====== base_tests\r\n)";
    const std::regex expected(head + "CData nil\r\n" + head + "item 3 of Q1\r\n" + head +
                              "bad %d\r\n");
    EXPECT_TRUE(std::regex_match(slurp(log), expected)) << slurp(log);
}

TEST_F(RunLogTest, PathSettingThenEnvironmentThenTemporaryFolder) {
    const char* oldTmp = std::getenv("TMPDIR");
    const std::string savedTmp = oldTmp ? oldTmp : "";
    // TMPDIR points into the test folder, so the default log is removed at teardown. Each later
    // source then overrides the one before it.
    setenv("TMPDIR", dir.c_str(), 1);
    EXPECT_EQ(runLogPath(), (dir / "zr_run.log").string());
    runLog("default");
    setenv("ZEROL_RUN_LOG", (dir / "env.log").c_str(), 1);
    runLog("from environment");
    setRunLogPath((dir / "set.log").string());
    runLog("from setting");
    // TMPDIR is restored before the checks so that a failed expectation cannot leave it changed.
    if (oldTmp)
        setenv("TMPDIR", savedTmp.c_str(), 1);
    else
        unsetenv("TMPDIR");
    EXPECT_NE(slurp(dir / "zr_run.log").find("default"), std::string::npos);
    EXPECT_NE(slurp(dir / "env.log").find("from environment"), std::string::npos);
    EXPECT_NE(slurp(dir / "set.log").find("from setting"), std::string::npos);
}

TEST_F(RunLogTest, FailuresAreSwallowedAndLinksNotFollowed) {
    // The parent folder does not exist, so opening the file fails.
    setRunLogPath((dir / "missing" / "run.log").string());
    EXPECT_NO_THROW(runLog("lost"));
    const fs::path target = dir / "target";
    std::ofstream(target) << "keep";
    fs::create_symlink(target, dir / "link.log");
    setRunLogPath((dir / "link.log").string());
    EXPECT_NO_THROW(runLog("through a link"));
    // The target still holding only "keep" shows that the entry was not written through the link.
    EXPECT_EQ(slurp(target), "keep");
}

TEST_F(RunLogTest, ConcurrentEntriesStayWhole) {
    const fs::path log = dir / "run.log";
    setRunLogPath(log.string());
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 50; ++i)
                runLog("thread %d entry %d", {t, i});
        });
    for (auto& th : threads)
        th.join();
    std::istringstream in(slurp(log));
    // getline drops the LF, so each line keeps its trailing CR.
    const std::regex head(R"(.*====== base_tests\r)");
    const std::regex body(R"(thread \d entry \d+\r)");
    std::string a, b;
    int entries = 0;
    while (std::getline(in, a) && std::getline(in, b)) {
        EXPECT_TRUE(std::regex_match(a, head)) << a;
        EXPECT_TRUE(std::regex_match(b, body)) << b;
        ++entries;
    }
    // Four threads of 50 entries each give 200 header and message pairs.
    EXPECT_EQ(entries, 200);
}

TEST(ShortDateTime, PlatformForm) {
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 2 give year 24 and month 3. Day and
    // month are not padded, while the year and the time are.
    std::tm t{};
    t.tm_year = 124;
    t.tm_mon = 2;
    t.tm_mday = 5;
    t.tm_hour = 7;
    t.tm_min = 4;
    t.tm_sec = 9;
    EXPECT_EQ(shortDateTimeText(t), "5-3-24 07:04:09");
    t.tm_year = 105;
    t.tm_mon = 11;
    t.tm_mday = 25;
    t.tm_hour = 17;
    EXPECT_EQ(shortDateTimeText(t), "25-12-05 17:04:09");
}
