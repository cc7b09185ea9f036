#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "engine/assets/asset_system.h"
#include "engine/di/container.h"
#include "engine/loop/main_loop.h"
#include "engine/random/random.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/world.h"
#include "engine/storage/preferences.h"
#include "game/shell/configs_installer.h"
#include "game/shell/game_app.h"
#include "game/shell/game_options.h"

// Headless start-up in virtual time: from nothing to GameStartSignal (the 3000 ms splash and
// 1000 ms loading minimums pass as frames, not as waiting), then the regular quit. Measured as
// the process's CPU time, which is what a --fast run costs.
namespace {

std::filesystem::path MakeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "reelbound-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    return pattern;
}

game::shell::GameOptions Options(const std::filesystem::path& dataDir) {
    game::shell::GameOptions options;
    options.headless = true;
    options.fast = true;
    options.quitAfterStart = true;
    options.acceptPrivacy = true;
    options.dataDir = dataDir;
    options.statusUrl = "http://127.0.0.1:9/status.txt";  // nothing listens: refused at once
    options.logLevel = engine::log::Level::Error;
    options.logToFile = false;
    return options;
}

void RunOnce(const std::filesystem::path& dataDir, benchmark::State& state) {
    std::ostringstream out, err;
    game::shell::GameApp app(Options(dataDir), out, err);
    if (app.Run() != 0) state.SkipWithError(("run failed: " + err.str()).c_str());
}

// A first launch: empty data folder, the privacy notice confirmed by the flag.
void BM_HeadlessStartupFirstLaunch(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto dir = MakeTempDir();
        state.ResumeTiming();
        RunOnce(dir, state);
        state.PauseTiming();
        std::filesystem::remove_all(dir);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HeadlessStartupFirstLaunch)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// Later launches against one data folder: no notice, saved state restored.
void BM_HeadlessStartupLaterLaunch(benchmark::State& state) {
    auto dir = MakeTempDir();
    {
        std::ostringstream out, err;
        game::shell::GameApp(Options(dir), out, err).Run();
    }
    for (auto _ : state) RunOnce(dir, state);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_HeadlessStartupLaterLaunch)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// The project's configurations on their own: the table data, the configuration assets, the
// abilities and units read, checked and bound, as every start does before its first frame;
// then the container's record of what it bound, as the composition test reads it.
void BM_ConfigsInstall(benchmark::State& state) {
    const std::filesystem::path dataRoot = game::shell::GameOptions{}.dataRoot;
    engine::storage::MemoryPreferences preferences;
    for (auto _ : state) {
        engine::loop::MainLoop loop;
        engine::scene::World world;
        engine::scene::ComponentRegistry registry;
        engine::assets::AssetSystem assets{loop, world, registry, dataRoot};
        engine::random::SeededRandom random{1};
        engine::di::Container container("project");
        container.BindInstance<engine::random::IRandom>(random);
        container.BindInstance(loop);
        container.BindInstance<engine::storage::IPreferences>(preferences);
        game::shell::ConfigsInstaller::Install(container, assets, [](const char*) -> const char* { return nullptr; });
        benchmark::DoNotOptimize(container.Bindings().size());
    }
}
BENCHMARK(BM_ConfigsInstall)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace
