// One draw from the shared seeded generator, through the game's interface as battle code calls it:
// an integer in a range (a team pick, a slot reel) and a float in a closed range (a hit roll).
#include <benchmark/benchmark.h>

#include "engine/random/random.h"

namespace {

void BM_RandomDraw_IntRange(benchmark::State& state) {
    engine::random::SeededRandom seeded(20240611);
    engine::random::IRandom& random = seeded;
    for (auto _ : state) benchmark::DoNotOptimize(random.Range(0, 37));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RandomDraw_IntRange);

void BM_RandomDraw_Float(benchmark::State& state) {
    engine::random::SeededRandom seeded(20240611);
    engine::random::IRandom& random = seeded;
    for (auto _ : state) benchmark::DoNotOptimize(random.Range(0.0f, 100.0f));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RandomDraw_Float);

}  // namespace
