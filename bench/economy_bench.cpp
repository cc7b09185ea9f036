// The economy's hot paths. The figures that matter: building and granting a level's boss bundle
// (soft currency, a card, energy on every fifth level) in at most 10 us, stored and announced as in
// play; and loading, sorting and saving a roster of 200 characters in at most 200 us.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/loop/loop_wall_clock.h"
#include "engine/loop/main_loop.h"
#include "engine/platform/platform.h"
#include "engine/random/random.h"
#include "engine/signals/signal_bus.h"
#include "engine/storage/preferences.h"
#include "game/balance/balance_tables.h"
#include "game/balance/base_data_service_installer.h"
#include "game/balance/game_balance_service.h"
#include "game/common/timer.h"
#include "game/economy/currency_service.h"
#include "game/economy/currency_signals.h"
#include "game/economy/items/card_item.h"
#include "game/economy/items/currency_item.h"
#include "game/economy/items/items_service.h"
#include "game/economy/rewards/rewards_service.h"
#include "game/economy/roster/player_team_service.h"
#include "game/persistence/data_containers_service.h"
#include "game/persistence/preferences_storage_provider.h"

namespace {

using namespace game;

// A macro set by the build gives the folder, so the benchmark reads the shipped content whatever
// directory it is started from.
const std::filesystem::path kData = REELBOUND_DATA_DIR;

// Reports focus at all times, and nothing here invokes either callback, so neither a focus change
// nor a quit can set off work while the timer runs.
class NoAppEvents final : public engine::platform::IAppEvents {
public:
    bool IsFocused() const override { return true; }
    engine::signals::Callback<bool>& FocusChanged() override { return _focus; }
    engine::signals::Callback<>& Quitting() override { return _quit; }

private:
    engine::signals::Callback<bool> _focus;
    engine::signals::Callback<> _quit;
};

// What the project-wide signal installer declares, before anything subscribes.
struct DeclaredSignals {
    // The work is done in the constructor so that it can run as a member initialiser: Economy
    // places this object right after the bus and ahead of the services, which puts the
    // declarations before any subscription.
    explicit DeclaredSignals(engine::signals::SignalBus& bus) {
        bus.DeclareSignalOptional<signals::CurrencyValueChangeSignal>();
        bus.DeclareSignalOptional<Signals::BossDefeatedSignal>();
        bus.DeclareSignalOptional<Signals::RewardReceivedSignal>();
        bus.DeclareSignalOptional<Signals::RewardRegisteredSignal>();
        bus.DeclareSignalOptional<Signals::UnitDataUpdateSignal>();
        bus.DeclareSignalOptional<Signals::ActiveUnitTeamChangedSignal>();
    }
};

// The shipped tables and economy content, with the services of one launch over memory storage.
struct Economy {
    // Runs once every member exists. The configs are filled from the data service first, then the
    // currencies and the roster are initialised, then the items are given those services, and the
    // rewards, which draw on all of them, come last.
    Economy() {
        characters.Construct(data);
        enemies.Construct(data);
        difficulty.Construct(data);
        progress.Construct(data);
        rewardsConfig.Construct(data);
        currencies.Initialize();
        roster.Initialize();
        for (const auto& item : items.Items()) {
            // The cast gives null for other kinds, so an item that is neither a card nor a
            // currency is left as loaded. The items keep working against this object's roster and
            // currencies, so an Economy must stay where it was built.
            if (auto* card = dynamic_cast<economy::CardItem*>(item.get())) card->Construct(&roster);
            if (auto* coin = dynamic_cast<economy::CurrencyItem*>(item.get())) coin->Construct(&currencies);
        }
        rewards.Initialize();
    }

    // Members are built from top to bottom and most take references to ones above them, so the
    // order of declaration is part of the set-up. Moving a service above something it uses would
    // hand it an object not yet built; destruction runs the other way, users first.
    engine::storage::MemoryPreferences prefs;
    persistence::PreferencesStorageProvider provider{prefs};
    persistence::DataContainersEvent events;
    NoAppEvents app;
    engine::loop::MainLoop loop;
    // A fixed starting value makes runs independent of the machine's own clock.
    engine::loop::LoopWallClock clock{loop, 1'780'272'000'000};
    common::TimerFactory timers{clock, loop};
    engine::random::SeededRandom random{9};
    engine::signals::SignalBus bus;
    DeclaredSignals declared{bus};
    persistence::DataContainersService registry{provider, events, app, loop};
    // The socket file names its tables by reference, and the lambda turns each reference into a
    // path under kData.
    balance::BaseDataServiceInstaller sockets = balance::BaseDataServiceInstaller::Load(
        kData / "config" / "data_sockets.json", [](std::string_view reference) { return kData / reference; });
    balance::BaseDataService data{sockets.GetSockets()};
    balance::CharactersConfig characters;
    balance::EnemiesConfig enemies;
    balance::DifficultyConfig difficulty = balance::DifficultyConfig::LoadFromFile(kData / "config" / "difficulty_config.json");
    balance::ProgressConfig progress;
    // Receives the configs before the constructor body has filled them from the data service, so
    // no balance figure may be asked for until that is done.
    balance::GameBalanceService balance{characters, enemies, difficulty, progress, random};
    economy::CurrenciesDefaultValues defaults{
        {{model::CurrencyType::Hard, 0}, {model::CurrencyType::Soft, 250}, {model::CurrencyType::Energy, 50}}};
    economy::CurrencyService currencies{events, bus, defaults, &balance};
    economy::TeamServiceConfig team{{model::UnitData("Knight", 0, 0), model::UnitData("Druid", 0, 0),
                                     model::UnitData("Necromancer", 0, 0), model::UnitData("Assassin", 0, 0)}};
    // The collaborators this benchmark does without are passed as null.
    economy::PlayerTeamService roster{events, bus, team, &balance, nullptr, &characters, nullptr, nullptr};
    economy::ItemsConfig items = economy::ItemsConfig::LoadFromFile(kData / "config" / "items_config.json");
    economy::ItemsService itemsService{items};
    economy::RewardsConfig rewardsConfig = economy::RewardsConfig::LoadFromFile(kData / "config" / "rewards_config.json");
    economy::RewardsFactory factory{clock, random, &currencies, &itemsService};
    economy::RewardsService rewards{events, bus, rewardsConfig, factory, timers, &balance, &currencies};
};

void BM_BossReward(benchmark::State& state) {
    Economy economy;
    int level = 4;  // soft currency, an early card and energy
    for (auto _ : state) {
        // Firing the signal is the only trigger: the rewards service reacts to it and grants the
        // bundle. The next line reads the newest reward at once, so delivery has to finish before
        // Fire returns; back() on an empty list would be undefined.
        economy.bus.Fire(Signals::BossDefeatedSignal{level});
        benchmark::DoNotOptimize(economy.rewards.ReceivedRewards().back());
    }
    // Shows that the bundles were really paid out: the balance starts at 250 and should have grown
    // with the iterations.
    state.counters["soft"] = economy.currencies.Soft();
}
BENCHMARK(BM_BossReward);

// A stored roster of `count` characters, the first three active, as the game writes it.
std::string StoredRoster(int count) {
    // The remainders scatter the values so that the stored order is not the sorted one: unit 3
    // gets level 111 % 90 = 21, tier 3 and 39 cards, while unit 2 has level 74.
    nlohmann::json units = nlohmann::json::array();
    for (int i = 0; i < count; ++i)
        units.push_back({{"_id", "Hero_" + std::to_string(i)}, {"_level", (i * 37) % 90}, {"_tier", i % 5},
                         {"_cardsCount", (i * 13) % 40}});
    // The team holds full copies of units 3, 1 and 2, in that order, so count must be at least 4.
    nlohmann::json team = nlohmann::json::array({units[3], units[1], units[2]});
    // Encoded twice: the outer array holds two strings, each itself a JSON text, so its quotes are
    // escaped and a reader has to parse the outer array and then each string.
    return nlohmann::json::array({units.dump(), team.dump()}).dump();
}

// Just enough to run the roster service: no balance, no configs, no storage and no Initialize
// call, so the timings cover parsing, sorting and writing. The service comes last because it takes
// references to the three members above it.
struct Roster {
    engine::signals::SignalBus bus;
    persistence::DataContainersEvent events;
    const economy::TeamServiceConfig config{
        {model::UnitData("A", 0, 0), model::UnitData("B", 0, 0), model::UnitData("C", 0, 0)}};
    economy::PlayerTeamService service{events, bus, config, nullptr, nullptr, nullptr, nullptr, nullptr};
};

// One service is reloaded in every iteration, so from the second one on each load replaces a
// roster that is already there.
void BM_RosterRoundTrip(benchmark::State& state) {
    const std::string stored = StoredRoster(static_cast<int>(state.range(0)));
    Roster roster;
    for (auto _ : state) {
        roster.service.FromJson(stored);
        benchmark::DoNotOptimize(roster.service.GetAllUnitsSorted());
        benchmark::DoNotOptimize(roster.service.ToJson());
    }
}
BENCHMARK(BM_RosterRoundTrip)->Arg(200);

// The two halves of the round trip, to see which one a change moves.
void BM_RosterLoad(benchmark::State& state) {
    const std::string stored = StoredRoster(static_cast<int>(state.range(0)));
    Roster roster;
    // The text is built before the loop, so making it is not part of the figure.
    for (auto _ : state) roster.service.FromJson(stored);
}
BENCHMARK(BM_RosterLoad)->Arg(200);

void BM_RosterSave(benchmark::State& state) {
    Roster roster;
    // Loaded once, outside the timing; the loop then writes the same unchanged roster each time.
    roster.service.FromJson(StoredRoster(static_cast<int>(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(roster.service.ToJson());
}
BENCHMARK(BM_RosterSave)->Arg(200);

}  // namespace
