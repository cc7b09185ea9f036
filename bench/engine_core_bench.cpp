// The engine core's per-frame and per-signal costs:
//   - a frame with many pending delays (timers sit in a heap: nothing due costs nothing);
//   - a signal fired to 10 subscribers: time per delivery and heap allocations per fire, counted
//     by replacing the global operator new in this program.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/loop/main_loop.h"
#include "engine/signals/signal_bus.h"

namespace {
// Relaxed order is enough: this is only a tally, and no other memory is published through it.
std::atomic<std::uint64_t> g_allocations{0};

// An alignment of 0 means that the caller asked for none beyond the default.
void* CountedAlloc(std::size_t size, std::size_t alignment = 0) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure below, while operator new must
    // return a valid pointer even for size 0.
    if (size == 0) size = 1;
    // malloc already meets alignments up to max_align_t. Beyond that aligned_alloc is used with
    // the size rounded up to a multiple of the alignment: 100 bytes at 64 become 163 / 64 * 64 =
    // 128.
    void* p = alignment > alignof(std::max_align_t) ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
                                                    : std::malloc(size);
    if (!p) throw std::bad_alloc();
    return p;
}
}  // namespace

// The replacements must stand in the global namespace, and they serve the whole program, libraries
// linked into it included. That is why the benchmark compares two readings of the counter instead
// of using its total.
void* operator new(std::size_t size) { return CountedAlloc(size); }
void* operator new[](std::size_t size) { return CountedAlloc(size); }
void* operator new(std::size_t size, std::align_val_t a) { return CountedAlloc(size, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t size, std::align_val_t a) { return CountedAlloc(size, static_cast<std::size_t>(a)); }
// This form must report failure as null, so the bad_alloc from CountedAlloc is caught here;
// letting it out of a noexcept function would end the program.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return CountedAlloc(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return CountedAlloc(size);
    } catch (...) {
        return nullptr;
    }
}
// free accepts memory from both malloc and aligned_alloc, so every form of delete can share it.
// Each must be replaced along with its new, or memory could go back to a different allocator.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

using namespace engine;

// Waits 1e9 s, over thirty years of loop time, so no frame run here reaches it. The loop is held
// by reference and must outlive the coroutine.
tasks::Task<void> SleepForAges(loop::MainLoop& loop) { co_await loop.Tasks().DelaySeconds(1e9); }

// One frame (every phase and the task pump) with state.range(0) delays pending, none of them due.
void BM_FrameWithPendingDelays(benchmark::State& state) {
    loop::MainLoop loop;
    for (std::int64_t i = 0; i < state.range(0); ++i) loop.Tasks().Run(SleepForAges(loop));
    // One untimed frame first, so that work left over from starting the tasks is not charged to
    // the loop.
    loop.StepFrame();
    for (auto _ : state) loop.Frame(1.0 / 60);
    // Reported after the run so a reader can check that the delays were still waiting: it should
    // match the argument.
    state.counters["pending"] = static_cast<double>(loop.Tasks().PendingWaits());
}
BENCHMARK(BM_FrameWithPendingDelays)->Arg(0)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMicrosecond);

struct BenchLevelSignal {
    bool waveComplete;
    std::int32_t level;
    std::int32_t wave;
};

void BM_SignalFireToTenSubscribers(benchmark::State& state) {
    constexpr int kSubscribers = 10;
    signals::SignalBus bus;
    bus.DeclareSignal<BenchLevelSignal>();
    std::int64_t sum = 0;
    // Holds the connections until the benchmark ends, so all ten subscribers are there for each
    // fire.
    std::vector<signals::Connection> connections;
    for (int i = 0; i < kSubscribers; ++i)
        connections.push_back(bus.Connect<BenchLevelSignal>([&sum](const BenchLevelSignal& s) { sum += s.level; }));
    BenchLevelSignal record{true, 3, 7};
    // The first fire comes before the count, so anything the bus allocates only once is left out.
    // Each fire adds 10 * 3 = 30 to sum.
    bus.Fire(record);

    const std::uint64_t before = g_allocations.load();
    for (auto _ : state) {
        bus.Fire(record);
        benchmark::DoNotOptimize(sum);
    }
    const std::uint64_t allocations = g_allocations.load() - before;
    // The lower bound of 1 avoids a division by zero if no iteration ran.
    state.counters["allocs_per_fire"] =
        static_cast<double>(allocations) / static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
    // The flags multiply 10 by the iterations, divide by the time and invert the result, giving
    // time per delivery: a fire of 100 ns shows as 10 ns.
    state.counters["per_delivery"] =
        benchmark::Counter(kSubscribers, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SignalFireToTenSubscribers);

}  // namespace
