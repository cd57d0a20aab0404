// The survey server under load, in-process on a loopback port, each client
// on a connection of its own per request (as the designer's client is):
// - the question definitions of a 2,000-item questionnaire fetched
//   (dbfQDef) and uploaded ("qdef");
// - 50 concurrent clients drawing from one project sequence;
// - baseline: the respondent page, which touches no database, in the same
//   run, so that the figures read as ratios against plain HTTP.
// Each benchmark reports requests per second (items_per_second) and the
// 99th-percentile latency (p99_ms). SQLite always; PostgreSQL when
// ZEROL_TEST_PG names a server.

#include "packets.h"
#include "surveyd/db.h"
#include "surveyd/server.h"
#include "wire_client.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <stdexcept>

namespace zerol::surveyd {
namespace {

using test::Reply;
using test::WireClient;
using Clock = std::chrono::steady_clock;

constexpr int kItems = 2000;

std::string randomHex(int n) {
    static std::mt19937_64 rng{std::random_device{}()};
    std::string s;
    for (int i = 0; i < n; ++i)
        s += "0123456789abcdef"[rng() % 16];
    return s;
}

// A server on a fresh database with one company and one project holding a
// 2,000-item questionnaire; kept for the whole run.
struct Lab {
    std::string dir, spec, pgBase, pgSchema;
    std::unique_ptr<SurveyServer> server;
    std::string cookie, pid, qdefPacket;

    explicit Lab(bool postgres) {
        dir = (std::filesystem::temp_directory_path() / ("zerol-bench-" + randomHex(8))).string();
        std::filesystem::create_directories(dir);
        if (postgres) {
            pgBase = std::getenv("ZEROL_TEST_PG");
            pgSchema = "zb_" + randomHex(12);
            openPostgres(pgBase)->connect()->execScript("CREATE SCHEMA " + pgSchema);
            spec = pgBase + (pgBase.find('?') == std::string::npos ? "?" : "&") +
                   "options=-csearch_path%3D" + pgSchema;
        } else {
            spec = "sqlite:" + dir + "/bench.db";
        }
        ServerOptions o;
        o.port = 0;
        o.db = spec;
        o.dataDir = dir;
        server = std::make_unique<SurveyServer>(o);
        server->start();
        server->runInBackground();

        WireClient c = client();
        if (c.signUp("BENCH", "b@bench.example", "bench").status != 200)
            throw std::runtime_error("sign-up failed");
        cookie = c.cookie;
        pid = c.setRecord("Projects", {"pid=-1", "Project_desc=Bench"}, "", "Project_id").body;
        qdefPacket = saveToPacket(*test::qdefTable(pid, kItems));
        if (c.setDataSet("pid=" + pid, "qdef", pid + ".bds", qdefPacket).body != "True")
            throw std::runtime_error("upload failed");
    }
    ~Lab() {
        server.reset();
        if (!pgSchema.empty()) {
            try {
                openPostgres(pgBase)->connect()->execScript("DROP SCHEMA " + pgSchema + " CASCADE");
            } catch (...) {
            }
        }
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    WireClient client() const {
        WireClient c(server->port());
        c.cookie = cookie;
        return c;
    }
};

std::map<bool, std::unique_ptr<Lab>>& labs() {
    static std::map<bool, std::unique_ptr<Lab>> l;
    return l;
}

Lab& lab(bool postgres) {
    static std::mutex m;
    std::lock_guard lock(m);
    auto& slot = labs()[postgres];
    if (!slot) slot = std::make_unique<Lab>(postgres);
    return *slot;
}

// Latencies of all threads of one benchmark run; thread 0 reports p99.
struct Latencies {
    std::mutex m;
    std::vector<double> ms;
};

void runRequests(benchmark::State& state, bool postgres, Reply (*send)(Lab&, WireClient&),
                 Latencies& lat) {
    Lab& l = lab(postgres);
    WireClient c = l.client();
    if (state.thread_index() == 0) {
        std::lock_guard lock(lat.m);
        lat.ms.clear();
    }
    std::vector<double> mine;
    for (auto _ : state) {
        auto t0 = Clock::now();
        Reply r = send(l, c);
        mine.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        if (!r.ok()) {
            state.SkipWithError(("request failed: " + r.body).c_str());
            break;
        }
    }
    {
        std::lock_guard lock(lat.m);
        lat.ms.insert(lat.ms.end(), mine.begin(), mine.end());
    }
    state.SetItemsProcessed(state.iterations());
}

void reportP99(benchmark::State& state, Latencies& lat) {
    if (state.thread_index() != 0) return;
    std::lock_guard lock(lat.m);
    if (lat.ms.empty()) return;
    std::sort(lat.ms.begin(), lat.ms.end());
    std::size_t k = static_cast<std::size_t>(0.99 * static_cast<double>(lat.ms.size() - 1));
    state.counters["p99_ms"] = lat.ms[k];
    state.counters["median_ms"] = lat.ms[lat.ms.size() / 2];
}

template <Reply (*Send)(Lab&, WireClient&)> void bench(benchmark::State& state, bool postgres) {
    static Latencies lat;
    runRequests(state, postgres, Send, lat);
    // Every thread has left its loop once thread 0 is here (the loop ends
    // with a barrier), so the list is complete.
    reportP99(state, lat);
}

Reply page(Lab& l, WireClient&) {
    httplib::Client h("127.0.0.1", l.server->port());
    auto r = h.Get("/zr/zr02c?kc=X");
    return r ? Reply{r->status, r->body} : Reply{};
}
Reply qdef(Lab& l, WireClient& c) {
    return c.getDataSet("dbfQDef", {l.pid});
}
Reply upload(Lab& l, WireClient& c) {
    return c.setDataSet("pid=" + l.pid, "qdef", l.pid + ".bds", l.qdefPacket);
}
Reply sequence(Lab& l, WireClient& c) {
    return c.getFunction("dbfNextSequence", {"RID_" + l.pid});
}

} // namespace
} // namespace zerol::surveyd

int main(int argc, char** argv) {
    using namespace zerol::surveyd;
    benchmark::Initialize(&argc, argv);
    std::vector<std::pair<std::string, bool>> backends = {{"SQLite", false}};
    if (const char* pg = std::getenv("ZEROL_TEST_PG"); pg && *pg)
        backends.emplace_back("PostgreSQL", true);
    else
        std::fprintf(stderr, "ZEROL_TEST_PG is not set: PostgreSQL is not measured "
                             "(bench/surveyd-bench starts a server for it)\n");

    benchmark::RegisterBenchmark("baseline_respondent_page",
                                 [](benchmark::State& s) { bench<page>(s, false); })
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    for (const auto& [name, pg] : backends) {
        const bool postgres = pg;
        benchmark::RegisterBenchmark(("dbfQDef_2000/" + name).c_str(),
                                     [postgres](benchmark::State& s) { bench<qdef>(s, postgres); })
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(
            ("upload_qdef_2000/" + name).c_str(),
            [postgres](benchmark::State& s) { bench<upload>(s, postgres); })
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(
            ("dbfNextSequence/" + name).c_str(),
            [postgres](benchmark::State& s) { bench<sequence>(s, postgres); })
            ->Threads(50)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    labs().clear();
    return 0;
}
