// Timing of the settings store on a file in /tmp: one write, one read, one flush, and the
// write-then-flush pattern of the flushed keys (TotalCash, prices, rewarded counters).
// Arg 0: the default (WAL, synchronous=NORMAL, flush = one fsync of the -wal file on the store's
//        own thread: the time shown is what the calling thread spends);
// Arg 1: the same with the fsync on the calling thread (platforms without threads);
// Arg 2: synchronous=FULL (every write synced on its own), for comparison.
// BM_FlushUntilDurable waits for the sync too: the cost of durability, wherever it is paid.
// Each benchmark runs 5 times; read the _median rows.

#include "platform/settings/SqliteSettingsStore.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

class BenchFile {
public:
    BenchFile() {
        std::string pattern = "/tmp/settings-bench-XXXXXX";
        if (mkdtemp(pattern.data()) != nullptr) folder_ = pattern;
    }
    ~BenchFile() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    std::unique_ptr<settings::SqliteSettingsStore> open(int64_t mode) const {
        const settings::SqliteSettingsStore::Options options{.syncEveryWrite = mode == 2,
                                                             .syncInBackground = mode == 0};
        return std::move(settings::SqliteSettingsStore::open(folder_ / "settings.db", options).store);
    }

private:
    std::filesystem::path folder_;
};

void BM_SetFloat(benchmark::State& state) {
    BenchFile file;
    auto store = file.open(state.range(0));
    if (!store) return state.SkipWithError("cannot open the store");
    float value = 0.0f;
    for (auto _ : state) {
        store->setFloat("TotalCash", value);
        value += 0.25f;
    }
}

void BM_GetFloat(benchmark::State& state) {
    BenchFile file;
    auto store = file.open(state.range(0));
    if (!store) return state.SkipWithError("cannot open the store");
    store->setFloat("Total_Currency", 13.0f);
    for (auto _ : state)
        benchmark::DoNotOptimize(store->getFloat("Total_Currency"));
}

// flush() alone, after one write (the write is not timed).
void BM_Flush(benchmark::State& state) {
    BenchFile file;
    auto store = file.open(state.range(0));
    if (!store) return state.SkipWithError("cannot open the store");
    store->flush(); // the one-time folder sync is not part of the steady state
    float value = 0.0f;
    for (auto _ : state) {
        state.PauseTiming();
        store->setFloat("TotalCash", value);
        value += 0.25f;
        state.ResumeTiming();
        store->flush();
    }
}

void BM_SetFloatThenFlush(benchmark::State& state) {
    BenchFile file;
    auto store = file.open(state.range(0));
    if (!store) return state.SkipWithError("cannot open the store");
    store->flush();
    float value = 0.0f;
    for (auto _ : state) {
        store->setFloat("TotalCash", value);
        store->flush();
        value += 0.25f;
    }
}

void BM_FlushUntilDurable(benchmark::State& state) {
    BenchFile file;
    auto store = file.open(state.range(0));
    if (!store) return state.SkipWithError("cannot open the store");
    store->flush();
    float value = 0.0f;
    for (auto _ : state) {
        store->setFloat("TotalCash", value);
        store->flush();
        store->waitUntilDurable();
        value += 0.25f;
    }
}

void BM_Open(benchmark::State& state) {
    BenchFile file;
    file.open(0)->setFloat("Total_Currency", 13.0f);
    for (auto _ : state)
        benchmark::DoNotOptimize(file.open(0));
}

constexpr int kRepetitions = 5;

BENCHMARK(BM_SetFloat)->Arg(0)->Arg(2)->Repetitions(kRepetitions)->DisplayAggregatesOnly(true);
BENCHMARK(BM_GetFloat)->Arg(0)->Repetitions(kRepetitions)->DisplayAggregatesOnly(true);
// A fixed count: with Arg 2 the untimed write costs a hundred times the timed no-op flush.
BENCHMARK(BM_Flush)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(2000)
    ->Repetitions(kRepetitions)
    ->DisplayAggregatesOnly(true);
BENCHMARK(BM_SetFloatThenFlush)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Repetitions(kRepetitions)
    ->DisplayAggregatesOnly(true);
BENCHMARK(BM_FlushUntilDurable)->Arg(0)->Arg(1)->Repetitions(kRepetitions)->DisplayAggregatesOnly(true);
BENCHMARK(BM_Open)->Repetitions(kRepetitions)->DisplayAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
