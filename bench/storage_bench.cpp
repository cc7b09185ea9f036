// Saving preferences to a real file on disk, synchronous FULL: the figure that matters is the
// durable save of the whole game state (about 200 keys, 100 KB), which must stay under 10 ms.
#include <benchmark/benchmark.h>

#include "bench_dir.h"
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/storage/sqlite_preferences.h"

namespace {

constexpr int kKeys = 200;
constexpr std::size_t kValueBytes = 500;  // 200 x 500 B = 100 KB

std::string Key(int i) { return "Container/" + std::to_string(i); }

// A JSON-ish text that differs every round, so each save really writes every key.
std::string Value(int i, int round) {
    std::string v = "{\"round\":" + std::to_string(round) + ",\"key\":" + std::to_string(i) + ",\"data\":\"";
    v.append(kValueBytes - v.size() - 2, 'a' + static_cast<char>((i + round) % 26));
    v += "\"}";
    return v;
}

void BM_SaveAllKeysDurably(benchmark::State& state) {
    BenchDir dir;
    engine::storage::SqlitePreferences prefs(dir.Path());
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        for (int i = 0; i < kKeys; ++i) prefs.SetString(Key(i), Value(i, round));
        state.ResumeTiming();
        prefs.Save();
    }
    state.SetBytesProcessed(state.iterations() * kKeys * static_cast<std::int64_t>(kValueBytes));
    state.counters["keys"] = kKeys;
}
BENCHMARK(BM_SaveAllKeysDurably)->Unit(benchmark::kMillisecond)->UseRealTime();

// The usual case: one container asked to be saved.
void BM_SaveOneChangedKeyOfMany(benchmark::State& state) {
    BenchDir dir;
    engine::storage::SqlitePreferences prefs(dir.Path());
    for (int i = 0; i < kKeys; ++i) prefs.SetString(Key(i), Value(i, 0));
    prefs.Save();
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        prefs.SetString(Key(7), Value(7, ++round));
        state.ResumeTiming();
        prefs.Save();
    }
}
BENCHMARK(BM_SaveOneChangedKeyOfMany)->Unit(benchmark::kMillisecond)->UseRealTime();

// Start-up: open, check and load a 100 KB store.
void BM_OpenAndLoadAllKeys(benchmark::State& state) {
    BenchDir dir;
    {
        engine::storage::SqlitePreferences prefs(dir.Path());
        for (int i = 0; i < kKeys; ++i) prefs.SetString(Key(i), Value(i, 0));
        prefs.Save();
    }
    for (auto _ : state) {
        engine::storage::SqlitePreferences prefs(dir.Path());
        benchmark::DoNotOptimize(prefs.HasKey(Key(0)));
    }
}
BENCHMARK(BM_OpenAndLoadAllKeys)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
