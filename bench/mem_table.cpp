// Loading and saving dataset packets, and filtering an answer table once
// per respondent (as the data export does).
//
// Tables: an answer table of 200,000 rows (int32 "rid", text "Subs", int32
// "RCode", memo "RText"; 20,000 respondents with answers in no particular
// order) and a question-definition table of 10,000 rows (the 20 columns of
// the designer's table). Load and save report bytes per second of packet.
// The filter benchmark sets "rid=N" for every respondent and reads each
// matching row; it runs at several table sizes so that its cost per row
// shows whether it grows with the table, next to one plain pass over the
// table (BM_OnePass) as the baseline.
//
// With ZEROL_BENCH_PACKETS=DIR the two packets are also written to
// DIR/answers.bds and DIR/qdef.bds, so that another reader of packets can
// be timed on the same bytes.

#include "base/mem_table.h"

#include "base/packet.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>

namespace {

using namespace zerol;

// Answers of `respondents` respondents, ten per respondent on average,
// shuffled as a server returns them from an unordered query, or ordered by
// respondent.
void fillAnswers(MemTable& t, int rows, int respondents, bool byRespondent = false) {
    t.clearFields();
    t.addField("rid", FieldType::Integer);
    t.addField("Subs", FieldType::String, 64);
    t.addField("RCode", FieldType::Integer);
    t.addField("RText", FieldType::Memo);
    t.open();
    std::mt19937 rng(7);
    t.disableControls();
    for (int i = 0; i < rows; ++i) {
        int rid =
            100000 + (byRespondent
                          ? static_cast<int>(static_cast<std::int64_t>(i) * respondents / rows)
                          : static_cast<int>(rng() % static_cast<unsigned>(respondents)));
        int q = 1 + static_cast<int>(rng() % 60);
        std::string subs = "#" + std::to_string(q) +
                           (q % 3 == 0 ? "@" + std::to_string(1 + rng() % 8) : "") +
                           (q % 5 == 0 ? "$" + std::to_string(1 + rng() % 4) : "");
        Value text = (rng() % 10 == 0)
                         ? Value("open answer text of respondent " + std::to_string(rid))
                         : Value();
        t.appendRecord({rid, subs, static_cast<int>(1 + rng() % 12), text});
    }
    t.enableControls();
    t.mergeChangeLog();
}

void fillQDef(MemTable& t, int rows) {
    const char* ints[] = {"Number", "Ord", "Kind", "FSize", "SyncB", "SyncC", "Flags"};
    const char* memos[] = {"Text", "ValidB", "ValidC", "Options", "ETCS", "Validations"};
    t.clearFields();
    t.addField("project_id", FieldType::String, 25);
    for (const char* n : ints)
        t.addField(n, FieldType::Integer);
    t.addField("QName", FieldType::String, 20);
    for (const char* n : memos)
        t.addField(n, FieldType::Memo);
    for (const char* n : {"Parent", "First_Child", "Next_Sibling"})
        t.addField(n, FieldType::Integer);
    t.addField("Battery", FieldType::Memo);
    t.addField("CodeFrame", FieldType::Memo);
    t.open();
    for (int i = 1; i <= rows; ++i) {
        std::vector<Value> v = {"P1234",
                                i,
                                i,
                                2 + i % 30,
                                0,
                                0,
                                i % 7,
                                4224,
                                "Q" + std::to_string(i),
                                "Which fruits do you eat?\r\nPick all that apply.",
                                nullptr,
                                "#2=1;#3>0",
                                "Title=Fruits\r\nColumnNumber=2",
                                nullptr,
                                "#@>0\\Pick at least one",
                                i / 10,
                                0,
                                i + 1,
                                nullptr,
                                "1=Apple\r\n2=Banana=yellow\r\n99098=Don't know"};
        t.appendRecord(v);
    }
}

const std::string& packet(bool answers) {
    static const std::string a = [] {
        MemTable t;
        fillAnswers(t, 200000, 20000);
        return saveToPacket(t);
    }();
    static const std::string q = [] {
        MemTable t;
        fillQDef(t, 10000);
        return saveToPacket(t);
    }();
    static const bool written = [] {
        if (const char* dir = std::getenv("ZEROL_BENCH_PACKETS")) {
            std::ofstream(std::string(dir) + "/answers.bds", std::ios::binary) << a;
            std::ofstream(std::string(dir) + "/qdef.bds", std::ios::binary) << q;
        }
        return true;
    }();
    (void)written;
    return answers ? a : q;
}

void BM_Load(benchmark::State& state, bool answers) {
    const std::string& bytes = packet(answers);
    MemTable t;
    for (auto _ : state) {
        loadFromPacket(t, bytes);
        benchmark::DoNotOptimize(t.recordCount());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
    state.counters["rows"] = t.recordCount();
}

void BM_Save(benchmark::State& state, bool answers) {
    const std::string& bytes = packet(answers);
    MemTable t;
    loadFromPacket(t, bytes);
    for (auto _ : state) {
        std::string out = saveToPacket(t);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

BENCHMARK_CAPTURE(BM_Load, answers_200k, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Save, answers_200k, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Load, qdef_10k, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Save, qdef_10k, false)->Unit(benchmark::kMillisecond);

// "rid=N" for each of the table's respondents (ten rows each), reading
// every matching row's code.
void BM_FilterEveryRespondent(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    const int respondents = rows / static_cast<int>(state.range(2));
    MemTable t;
    fillAnswers(t, rows, respondents, state.range(1) == 1);
    std::int64_t seen = 0;
    for (auto _ : state) {
        // A fresh load each time, so that building the index is counted.
        state.PauseTiming();
        MemTable fresh;
        loadFromPacket(fresh, saveToPacket(t));
        state.ResumeTiming();
        fresh.setFiltered(true);
        for (int r = 0; r < respondents; ++r) {
            fresh.setFilter("rid=" + std::to_string(100000 + r));
            for (fresh.first(); !fresh.eof(); fresh.next())
                seen += fresh.field(2).asInteger();
        }
    }
    benchmark::DoNotOptimize(seen);
    state.SetComplexityN(rows);
    state.counters["ns_per_row"] =
        benchmark::Counter(static_cast<double>(rows) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The baseline: one pass over the whole table reading every row's code.
void BM_OnePass(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    MemTable t;
    fillAnswers(t, rows, rows / 10);
    std::int64_t seen = 0;
    for (auto _ : state)
        for (t.first(); !t.eof(); t.next())
            seen += t.field(2).asInteger();
    benchmark::DoNotOptimize(seen);
    state.counters["ns_per_row"] =
        benchmark::Counter(static_cast<double>(rows) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_OnePass)->Arg(25000)->Arg(200000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Arguments: rows; 0 when a respondent's rows lie anywhere in the table,
// 1 when they lie together; rows per respondent.
BENCHMARK(BM_FilterEveryRespondent)
    ->ArgsProduct({{25000, 50000, 100000, 200000, 400000, 1000000}, {0}, {10}})
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
// 20,000 respondents in a table of a million rows, in both placements.
BENCHMARK(BM_FilterEveryRespondent)
    ->Args({1000000, 0, 50})
    ->Args({1000000, 1, 50})
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
