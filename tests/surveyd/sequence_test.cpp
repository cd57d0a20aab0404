// The project sequences: respondent ids and open-answer codes are never
// handed out twice, also to concurrent callers and after a restart.

#include "test_server.h"

#include <set>
#include <thread>

namespace zerol::surveyd::test {
namespace {

class SequenceTest : public ServerTest {};

// RID_<pid> counts from 1 and OC_<pid> from 100000, separately per project. Names must use the
// exact upper-case prefix and an existing pid, and refused names consume no value, so the next RID
// is 3.
TEST_P(SequenceTest, EachProjectHasItsOwnSequences) {
    WireClient c = company("ACME");
    const std::string p1 = newProject(c, "One");
    const std::string p2 = newProject(c, "Two");
    auto next = [&](const std::string& name) { return c.getFunction("dbfNextSequence", {name}); };
    EXPECT_EQ(next("RID_" + p1).body, "1");
    EXPECT_EQ(next("RID_" + p1).body, "2");
    EXPECT_EQ(next("OC_" + p1).body, "100000");
    EXPECT_EQ(next("OC_" + p1).body, "100001");
    EXPECT_EQ(next("RID_" + p2).body, "1");
    for (const std::string& bad : {std::string("PID"), std::string("GEN_X"), "RID_" + p1 + "x",
                                   std::string("RID_"), std::string("rid_") + p1})
        EXPECT_EQ(next(bad).status, 400) << bad;
    EXPECT_EQ(next("RID_" + p1).body, "3");
}

// 8 threads drawing 25 times each make 200 draws on one session. A failed draw is recorded as -1
// and would shrink the set, so the size check catches it. The set must span exactly 100000 to
// 100199.
TEST_P(SequenceTest, ConcurrentDrawsNeverMeetAndARestartGoesOn) {
    WireClient c = company("ACME");
    const std::string pid = newProject(c, "One");
    constexpr int kThreads = 8, kDraws = 25;
    std::vector<std::vector<long>> got(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            // Each thread has its own connection but reuses the company's session cookie.
            WireClient w(port());
            w.cookie = c.cookie;
            for (int i = 0; i < kDraws; ++i) {
                Reply r = w.getFunction("dbfNextSequence", {"OC_" + pid});
                got[static_cast<std::size_t>(t)].push_back(r.ok() ? std::stol(r.body) : -1);
            }
        });
    }
    for (auto& t : threads)
        t.join();
    std::set<long> all;
    for (const auto& g : got)
        all.insert(g.begin(), g.end());
    ASSERT_EQ(all.size(), static_cast<std::size_t>(kThreads * kDraws));
    EXPECT_EQ(*all.begin(), 100000);
    EXPECT_EQ(*all.rbegin(), 100000 + kThreads * kDraws - 1);

    // The restarted server keeps the same database, so drawing continues at 100200 instead of
    // starting over.
    stopServer();
    startServer();
    WireClient again(port());
    again.cookie = c.cookie;
    EXPECT_EQ(again.getFunction("dbfNextSequence", {"OC_" + pid}).body,
              std::to_string(100000 + kThreads * kDraws));
}

ZEROL_SERVER_SUITE(SequenceTest);

} // namespace
} // namespace zerol::surveyd::test
