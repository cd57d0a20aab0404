// Scanning, parsing and evaluating conditions of 10, 100 and 1,000 terms.
// The baseline cuts the same text at its spaces into words, which is the
// least any reader of it must do; the "tokens" counter gives tokens per
// second, counting every token of the parsed tree (list elements included).

#include "expression/expression.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace zerol;

// A condition of n terms in the forms survey conditions are written in,
// joined by "&" and "|".
std::string condition(int n) {
    static const char* const terms[] = {
        "q12 = 3",       "q7 IN [1,3..5,9]", "2*3+1 >= 7", "NOT (q3 = 2)",
        "\"abc\" < \"b\"", "q5 -> 1 || 0",     "[1..4] <= [1..9]", "10/3 != 4",
    };
    std::string out;
    for (int i = 0; i < n; ++i) {
        if (i > 0) out += (i % 3 == 0) ? " | " : " & ";
        out += terms[i % 8];
    }
    return out;
}

std::int64_t countTokens(const TToken& root) {
    std::int64_t n = 0;
    std::vector<const TToken*> todo{&root};
    while (!todo.empty()) {
        const TToken* t = todo.back();
        todo.pop_back();
        ++n;
        if (t->Left()) todo.push_back(t->Left());
        if (t->Right()) todo.push_back(t->Right());
        if (auto* set = dynamic_cast<const TZRSet*>(t))
            for (const auto& e : set->Elements()) todo.push_back(e.get());
    }
    return n;
}

void setCounters(benchmark::State& state, const std::string& text) {
    auto group = ParseExpression(text);
    state.counters["tokens"] =
        benchmark::Counter(static_cast<double>(countTokens(*group)), benchmark::Counter::kIsIterationInvariantRate);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.SetComplexityN(state.range(0));
}

void BM_Baseline_SplitWords(benchmark::State& state) {
    std::string text = condition(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::vector<std::string> words;
        std::size_t start = 0;
        for (std::size_t i = 0; i <= text.size(); ++i) {
            if (i == text.size() || text[i] == ' ') {
                if (i > start) words.emplace_back(text, start, i - start);
                start = i + 1;
            }
        }
        benchmark::DoNotOptimize(words.data());
    }
    setCounters(state, text);
}

void BM_Parse(benchmark::State& state) {
    std::string text = condition(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto group = ParseExpression(text);
        benchmark::DoNotOptimize(group.get());
    }
    setCounters(state, text);
}

void BM_Evaluate(benchmark::State& state) {
    std::string text = condition(static_cast<int>(state.range(0)));
    auto group = ParseExpression(text);
    for (auto _ : state) {
        group->Evaluate();
        benchmark::DoNotOptimize(group->Value().Kind);
    }
    setCounters(state, text);
}

void BM_EvaluateText(benchmark::State& state) {
    std::string text = condition(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        TzrValue v = EvaluateText(text);
        benchmark::DoNotOptimize(v.Kind);
    }
    setCounters(state, text);
}

} // namespace

BENCHMARK(BM_Baseline_SplitWords)->Arg(10)->Arg(100)->Arg(1000)->Complexity(benchmark::oN);
BENCHMARK(BM_Parse)->Arg(10)->Arg(100)->Arg(1000)->Complexity(benchmark::oN);
BENCHMARK(BM_Evaluate)->Arg(10)->Arg(100)->Arg(1000)->Complexity(benchmark::oN);
BENCHMARK(BM_EvaluateText)->Arg(10)->Arg(100)->Arg(1000)->Complexity(benchmark::oN);

BENCHMARK_MAIN();
