// The battle feedback on a hit: one floating number shown and one health bar updated and eased
// for a frame, from warm pools. Heap allocations per hit are counted by replacing the global
// operator new in this program; the goal is none.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "engine/random/random.h"
#include "game/ui/feedback/effect_display_service.h"
#include "game/ui/feedback/progress_bar_service.h"

namespace {
std::atomic<std::uint64_t> g_allocations{0};

void* CountedAlloc(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    void* p = std::malloc(size == 0 ? 1 : size);
    if (!p) throw std::bad_alloc();
    return p;
}
}  // namespace

void* operator new(std::size_t size) { return CountedAlloc(size); }
void* operator new[](std::size_t size) { return CountedAlloc(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace game::ui::feedback;

void BM_FeedbackShow(benchmark::State& state) {
    EffectDisplayConfig numbers;
    numbers.effectsList.push_back(
        {game::combat::StatType::GlobalDamage, EffectDisplayGroupType::Enemy, "n.json", EffectDisplayStyle{}});
    ProgressBarsConfig bars;
    bars.progressBars.push_back({ProgressBarType::Enemy, "b.json", true});
    engine::random::SeededRandom cosmetic(7);
    EffectDisplayService display(numbers, cosmetic, 1.0f);
    display.Reserve(8);
    ProgressBarService barService(bars);
    const int unit = 0;
    barService.CreateProgressBar(&unit, ProgressBarType::Enemy, BarUnitInfo{"Goblin", 3, 500.0f, 500.0f}, false);
    float health = 500.0f;
    const std::uint64_t before = g_allocations.load();
    for (auto _ : state) {
        health = health > 10.0f ? health - 7.0f : 500.0f;
        benchmark::DoNotOptimize(display.Show(game::combat::StatType::GlobalDamage, EffectDisplayGroupType::Enemy,
                                              {1.0f, 2.0f, 0.0f}, -7.0f, false));
        barService.SetUnitProgress(&unit, "Goblin", health, 3);
        barService.Tick(1.0f / 60.0f);
        display.Tick(1.0f);  // the clip ends: the number goes back to the pool
    }
    state.counters["allocs_per_hit"] = benchmark::Counter(
        static_cast<double>(g_allocations.load() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FeedbackShow);

}  // namespace
