// Saving and restoring the game's data containers over the SQLite preferences on disk. The figures
// that matter: a save request (a balance change written into storage memory) in at most 5 us;
// flushing five changed containers in one transaction in at most 5 ms; and restoring five populated
// containers at start-up in at most 1 ms.
#include <benchmark/benchmark.h>

#include "bench_dir.h"
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/loop/main_loop.h"
#include "engine/signals/signal_bus.h"
#include "engine/storage/sqlite_preferences.h"
#include "game/economy/currency_service.h"
#include "game/economy/currency_signals.h"
#include "game/economy/game_progress_service.h"
#include "game/persistence/abstract_data_container.h"
#include "game/persistence/data_containers_service.h"
#include "game/persistence/preferences_storage_provider.h"

namespace {

using namespace game;

// Nothing here invokes these callbacks or steps the loop, so a flush cannot start from either in
// the middle of a measurement.
class NoAppEvents final : public engine::platform::IAppEvents {
public:
    bool IsFocused() const override { return true; }
    engine::signals::Callback<bool>& FocusChanged() override { return _focus; }
    engine::signals::Callback<>& Quitting() override { return _quit; }

private:
    engine::signals::Callback<bool> _focus;
    engine::signals::Callback<> _quit;
};

// Stands in for the roster, the deferred rewards and the settings: a JSON record of a realistic size
// parsed and written whole, as those containers do.
class JsonRecord final : public persistence::AbstractDataContainer {
public:
    // During the base constructor a virtual call would not reach the overrides below, nor would
    // _key be set, so loading has to wait for the Initialize call that Containers makes
    // afterwards.
    JsonRecord(persistence::DataContainersEvent& events, std::string key) : AbstractDataContainer(events), _key(std::move(key)) {}
    std::string Key() const override { return _key; }
    std::string ToJson() const override { return _json.dump(); }
    // Parsing an empty text would throw, so nothing stored is read as an empty object. Malformed
    // text still throws.
    void FromJson(const std::string& value) override { _json = value.empty() ? nlohmann::json::object() : nlohmann::json::parse(value); }
    // Changes only the copy in memory. The record must be an object: a string index on an array
    // throws, and a restored Rewards() text is an array, so Touch is used only where the records
    // started out empty.
    void Touch(int round) { _json["round"] = round; }

private:
    std::string _key;
    nlohmann::json _json = nlohmann::json::object();
};

// Nine units, for example Hero_4 with level 4, tier 1 and 16 cards, and a team that refers to
// three of them by id.
std::string Roster() {
    nlohmann::json units = nlohmann::json::array();
    for (int i = 0; i < 9; ++i) units.push_back({{"_id", "Hero_" + std::to_string(i)}, {"_level", i}, {"_tier", i % 3}, {"_cardsCount", 4 * i}});
    return nlohmann::json{{"Units", units}, {"ActiveTeam", {"Hero_0", "Hero_4", "Hero_6"}}}.dump();
}

// Each Value is a JSON text inside a string, so its quotes are escaped in the outer text.
// JsonRecord parses only the outer layer and keeps the inner one as a string.
std::string Rewards() {
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < 5; ++i)
        list.push_back({{"Key", "CurrencyReward"}, {"Value", nlohmann::json{{"Id", "Energy Refill"}, {"AwardTime", "1/1/2026 10:00:00 AM"}, {"Type", "Energy"}, {"AwardAmount", "5"}}.dump()}});
    return list.dump();
}

struct World {
    // The empty subscriber gives the currency signal a receiver, so a balance change also pays for
    // one delivery. Both steps come before any currency service is built on this bus.
    explicit World(const std::filesystem::path& dir) : prefs(dir) {
        bus.DeclareSignal<signals::CurrencyValueChangeSignal>();
        bus.Subscribe<signals::CurrencyValueChangeSignal>([](const signals::CurrencyValueChangeSignal&) {});
    }
    // The services take references to members above them, so this order must be kept; the registry
    // goes first on destruction, while the storage it writes to is still open.
    engine::storage::SqlitePreferences prefs;
    persistence::PreferencesStorageProvider provider{prefs};
    persistence::DataContainersEvent events;
    NoAppEvents app;
    engine::loop::MainLoop loop;
    engine::signals::SignalBus bus;
    economy::CurrenciesDefaultValues defaults{{{model::CurrencyType::Hard, 0}, {model::CurrencyType::Soft, 250}, {model::CurrencyType::Energy, 50}}};
    persistence::DataContainersService registry{provider, events, app, loop};
};

struct Containers {
    // The three record keys must match those BM_RestoreFiveContainers writes, letter for letter,
    // or the records would find nothing to load. Construction only sets the members up; Initialize
    // then brings in the currencies and the records, while progress needs no such call here.
    explicit Containers(World& w)
        : currencies(w.events, w.bus, w.defaults, nullptr),
          progress(w.events),
          roster(w.events, "PlayerUnitsData"),
          rewards(w.events, "Deffered Rewards"),
          settings(w.events, "SETTINGS/FLAGS") {
        currencies.Initialize();
        roster.Initialize();
        rewards.Initialize();
        settings.Initialize();
    }
    economy::CurrencyService currencies;
    economy::GameProgressService progress;
    JsonRecord roster, rewards, settings;
};

// Adding 1 changes the balance in every iteration, so none is a repeat of the stored value.
// SaveAll is not called, which keeps the flush to disk out of the figure.
void BM_SaveRequest(benchmark::State& state) {
    BenchDir dir;
    World w(dir.Path());
    economy::CurrencyService currencies(w.events, w.bus, w.defaults, nullptr);
    currencies.Initialize();
    for (auto _ : state) benchmark::DoNotOptimize(currencies.Add(model::CurrencyType::Soft, 1));
}
// Five runs reduced to their aggregates, so one noisy run does not decide the result.
BENCHMARK(BM_SaveRequest)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_FlushFiveContainers(benchmark::State& state) {
    // Declared before the World so that the folder outlives the database opened in it.
    BenchDir dir;
    World w(dir.Path());
    Containers c(w);
    int round = 0;
    for (auto _ : state) {
        // Changing the containers is not timed, only the flush. The growing round number gives all
        // five new content each time; with an unchanged value a container might have nothing to
        // write.
        state.PauseTiming();
        ++round;
        c.currencies.Set(model::CurrencyType::Soft, round);
        c.progress.SetStage(round);
        c.roster.Touch(round);
        c.rewards.Touch(round);
        c.settings.Touch(round);
        state.ResumeTiming();
        w.registry.SaveAll();  // five texts, one transaction, synchronous on disk
    }
}
// Real time is used because waiting for the disk takes hardly any processor time and would
// otherwise be missed.
BENCHMARK(BM_FlushFiveContainers)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

void BM_RestoreFiveContainers(benchmark::State& state) {
    BenchDir dir;
    {
        // The inner scope closes this World before another opens the same folder, so what is
        // restored later comes from the disk and not from memory shared with the writer.
        World w(dir.Path());
        // Written as raw texts before Containers is built, so its Initialize calls pick them up as
        // a stored game.
        w.prefs.SetString("PlayerUnitsData", Roster());
        w.prefs.SetString("Deffered Rewards", Rewards());
        w.prefs.SetString("SETTINGS/FLAGS", R"({"Sound":true,"Music":true,"Vibration":false})");
        Containers c(w);
        // Progress and currencies are filled through their own methods, which leaves the format of
        // their texts to them; SaveAll then writes them out.
        for (int i = 0; i < 3; ++i) c.progress.SetEnemyUnitHealthPointsModifier(i, 0.5f);
        c.progress.SetLastEnemyTeamId("R07");
        c.currencies.Set(model::CurrencyType::Soft, 12345);
        w.registry.SaveAll();
    }
    // Opened once, outside the loop, so the figure covers building, loading and dropping the
    // containers but not opening the database.
    World w(dir.Path());
    for (auto _ : state) {
        Containers c(w);  // registers and loads each; they unregister when it goes
        // Reading the restored balance keeps the load from being dropped as unused work.
        benchmark::DoNotOptimize(c.currencies.Soft());
    }
}
BENCHMARK(BM_RestoreFiveContainers)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
