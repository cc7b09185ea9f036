#include <benchmark/benchmark.h>

#include <time.h>

#include <cmath>
#include <sstream>

#include "engine/di/container.h"
#include "engine/loop/main_loop.h"
#include "engine/signals/signal_bus.h"
#include "game/shell/game_options.h"
#include "game/shell/signals/game_signals.h"
#include "game/shell/simulation.h"
#include "game/shell/game_driver.h"

// One level-1 level of `reelbound simulate`, end to end: from the game's start to its boss
// beaten, the whole game headless with auto-spin, in the simulator's virtual frames. The time
// measured is this process's CPU time over the level alone (start-up is BM_HeadlessStartup*'s);
// the counters say how much game time it covered and how many times faster than played it ran.
namespace {

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

class LevelClock final : public game::shell::IGameDriver {
public:
    void Attach(engine::di::Container& project, engine::loop::MainLoop& loop) override {
        auto& bus = project.Resolve<engine::signals::SignalBus>();
        _start = bus.Connect<Signals::GameStartSignal>([this, &loop] {
            cpuStart = CpuSeconds();
            gameStart = loop.Time().time;
        });
        _end = bus.Connect<Signals::BossDefeatedSignal>([this, &loop] {
            cpuEnd = CpuSeconds();
            gameEnd = loop.Time().time;
        });
    }
    void Detach() override {
        _start.Reset();
        _end.Reset();
    }
    double cpuStart = 0, cpuEnd = 0, gameStart = 0, gameEnd = 0;

private:
    engine::signals::Connection _start, _end;
};

void BM_SimulateLevel(benchmark::State& state) {
    double cpu = 0, game = 0;
    for (auto _ : state) {
        game::shell::SimulationOptions options;
        options.levels = 1;
        options.seed = 7;
        options.logLevel = engine::log::Level::Error;
        options.dataDir = std::filesystem::temp_directory_path() / "reelbound-bench-simulate";
        std::ostringstream out, err;
        LevelClock clock;
        if (game::shell::RunSimulation(options, out, err, &clock) != game::shell::kExitOk) {
            state.SkipWithError(("simulate failed: " + err.str() + out.str()).c_str());
            break;
        }
        state.SetIterationTime(clock.cpuEnd - clock.cpuStart);
        cpu += clock.cpuEnd - clock.cpuStart;
        game += clock.gameEnd - clock.gameStart;
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["game_ms"] = game / n * 1000;
    state.counters["cpu_ms"] = cpu / n * 1000;
    state.counters["times_faster"] = cpu > 0 ? game / cpu : 0;
}
BENCHMARK(BM_SimulateLevel)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
