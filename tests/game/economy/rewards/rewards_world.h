/*
 * Gives the rewards tests a small game in memory that can be started, closed and started again.
 * Launch builds real services over the stored preferences, handing earlier ones to those that need
 * them, and Quit takes them down in reverse. Time moves when Run feeds frames to the loop on which
 * the clock and the timers are built. Received and registered rewards are collected from the
 * signal bus, and Stored shows the saved text, so a test can follow a reward from creation through
 * storage to its grant.
 */
#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../../balance/balance_fixture.h"
#include "../../persistence/fake_app_events.h"
#include "engine/data/document.h"
#include "engine/loop/loop_wall_clock.h"
#include "engine/loop/main_loop.h"
#include "engine/random/random.h"
#include "engine/signals/signal_bus.h"
#include "engine/storage/preferences.h"
#include "game/common/timer.h"
#include "game/economy/currency_service.h"
#include "game/economy/currency_signals.h"
#include "game/economy/economy_signals.h"
#include "game/economy/items/card_item.h"
#include "game/economy/items/currency_item.h"
#include "game/economy/items/items_config.h"
#include "game/economy/items/items_service.h"
#include "game/economy/rewards/rewards_service.h"
#include "game/economy/roster/player_team_service.h"
#include "game/persistence/data_containers_service.h"
#include "game/persistence/preferences_storage_provider.h"

namespace test_rewards {

// 2026-06-01T00:00:00Z: the virtual wall clock starts here.
inline constexpr std::int64_t kStart = 1'780'272'000'000;
inline constexpr std::int64_t kMinute = 60'000;

// A small rewards table: an item row, a random row of two cards, the level-0 bundle of both, a
// currency row and a row that contains itself.
inline constexpr const char* kRewardsConfig = R"({"_rewards": {
  "CurrencyReward": {"RewardView": "templates/reward_view.json", "RewardsParameters": [
    {"Id": "R_Soft", "ComponentsIds": ["Soft"], "MinAmount": 30, "MaxAmount": 30}]},
  "ItemReward": {"RewardView": "templates/item_reward_view.json", "RewardsParameters": [
    {"Id": "R_Coins", "ComponentsIds": ["soft"], "MinAmount": 100, "MaxAmount": 100},
    {"Id": "R_Hero", "ComponentsIds": ["card_Hero"], "MinAmount": 1, "MaxAmount": 3},
    {"Id": "R_Mage", "ComponentsIds": ["card_Mage"], "MinAmount": 2, "MaxAmount": 2}]},
  "ComplexReward": {"RewardView": "templates/complex_reward_view.json", "RewardsParameters": [
    {"Id": "R_0", "ComponentsIds": ["R_Coins", "R_Card"]},
    {"Id": "R_Loop", "ComponentsIds": ["R_Coins", "R_Loop"]}]},
  "RandomReward": {"RewardView": "templates/random_reward_view.json", "RewardsParameters": [
    {"Id": "R_Card", "ComponentsIds": ["R_Hero", "R_Mage"]}]}}})";

// Item ids and currency names differ by case: R_Coins above lists the item "soft", while R_Soft
// lists the currency "Soft".
inline constexpr const char* kItemsConfig = R"({"_items": [
  {"type": "CardItem", "_id": "card_Hero", "_icon": "art/icons/hero.png", "_unitId": "Hero"},
  {"type": "CardItem", "_id": "card_Mage", "_icon": "art/icons/mage.png", "_unitId": "Mage"},
  {"type": "CurrencyItem", "_id": "soft", "_icon": "art/icons/soft.png", "_type": "Soft"},
  {"type": "CurrencyItem", "_id": "energy", "_icon": "art/icons/energy.png", "_type": "Energy"}]})";

// What outlives a launch (the store and the virtual clock), and one launch's services in the
// game's order: currencies, roster, items, rewards.
struct RewardsWorld {
    // The subscriptions below capture this, and members are built on references to one another, so
    // a world must stay where it was constructed.
    explicit RewardsWorld(std::filesystem::path tables = test_balance::kTablesFixtures / "small")
        : tablesData(tables) {
        bus.DeclareSignalOptional<game::signals::CurrencyValueChangeSignal>();
        bus.DeclareSignalOptional<Signals::BossDefeatedSignal>();
        bus.DeclareSignalOptional<Signals::RewardReceivedSignal>();
        bus.DeclareSignalOptional<Signals::RewardRegisteredSignal>();
        bus.DeclareSignalOptional<Signals::UnitDataUpdateSignal>();
        bus.DeclareSignalOptional<Signals::ActiveUnitTeamChangedSignal>();
        // Both lists grow over the whole life of the world; a second Launch does not clear them.
        bus.Subscribe<Signals::RewardReceivedSignal>([this](const auto& s) { received.push_back(s.reward); });
        bus.Subscribe<Signals::RewardRegisteredSignal>([this](const auto& s) { registered.push_back(s.reward); });
    }

    // Starts the services over what is stored, with this energy balance stored first (if any).
    void Launch(std::optional<int> energy = std::nullopt) {
        // Launching again is a restart. The old services go first, so a balance written below
        // cannot be overwritten by them.
        Quit();
        // Hard and soft are set to 0 along with the energy, so a relaunch that should keep its
        // balances passes no energy.
        if (energy) prefs.SetString("Currencies", R"({"Hard":0,"Soft":0,"Energy":)" + std::to_string(*energy) + "}");
        registry.emplace(provider, events, app, loop);
        currencies.emplace(events, bus, defaults, &tablesData.service);
        currencies->Initialize();
        roster.emplace(events, bus, teamConfig, &tablesData.service, nullptr, &tablesData.characters, nullptr, nullptr);
        roster->Initialize();
        items.emplace(game::economy::ItemsConfig::FromRecord(engine::data::Document::Parse(kItemsConfig, "items").Root()));
        // Hands each item the service it grants through, by hand, since no container is used here.
        // An item left out would grant nothing and still answer true, so the mistake would show up
        // only in the balances or the roster.
        for (const auto& item : items->Items()) {
            if (auto* card = dynamic_cast<game::economy::CardItem*>(item.get())) card->Construct(&*roster);
            if (auto* coin = dynamic_cast<game::economy::CurrencyItem*>(item.get())) coin->Construct(&*currencies);
        }
        itemsService.emplace(*items);
        factory.emplace(clock, random, &*currencies, &*itemsService);
        rewards.emplace(events, bus, config, *factory, timers, &tablesData.service, &*currencies);
        // Comes last because starting can grant overdue rewards at once, and those need the items
        // and the currency service in place.
        rewards->Initialize();
    }
    // Later services were given earlier ones, so they have to go first. Resetting an empty
    // optional does nothing, so the call is also valid before the first Launch and twice in a row.
    // The preferences, the clock and the bus stay.
    void Quit() {
        rewards.reset();
        factory.reset();
        itemsService.reset();
        items.reset();
        roster.reset();
        currencies.reset();
        registry.reset();
    }
    ~RewardsWorld() { Quit(); }

    std::int64_t Now() const { return clock.NowUnixMs(); }
    // Quarter-second frames of virtual time.
    void Run(std::int64_t ms) {
        // Ends with the first frame at or past the target, so it can overshoot by less than one
        // frame: 600 ms take three frames and end at 750.
        const std::int64_t until = Now() + ms;
        while (Now() < until) loop.Frame(0.25);
    }
    // Needs a running launch, as there is no currency service before Launch or after Quit. Stored
    // reads the preferences and works at any time.
    int Energy() const { return currencies->Energy(); }
    std::string Stored() const { return prefs.GetString(game::economy::RewardsService::kKey); }

    // Members are initialised in the order they are declared, and several take earlier ones:
    // provider needs prefs, clock needs loop, and timers needs both clock and loop. Reordering
    // them would hand out objects that are not yet built.
    engine::storage::MemoryPreferences prefs;
    game::persistence::PreferencesStorageProvider provider{prefs};
    game::persistence::DataContainersEvent events;
    test_fakes::FakeAppEvents app;
    engine::loop::MainLoop loop;
    engine::loop::LoopWallClock clock{loop, kStart};
    game::common::TimerFactory timers{clock, loop};
    // The fixed seed gives each new world the same draws, which the tests on random rewards rely
    // on.
    engine::random::SeededRandom random{77};
    engine::signals::SignalBus bus;
    test_balance::BalanceTables tablesData;
    game::economy::CurrenciesDefaultValues defaults{{{game::model::CurrencyType::Hard, 0},
                                                     {game::model::CurrencyType::Soft, 0},
                                                     {game::model::CurrencyType::Energy, 50}}};
    // Mage is left out of the team, so a card_Mage grant can show that a card brings in a
    // character the player does not own.
    game::economy::TeamServiceConfig teamConfig{
        {game::model::UnitData("Hero", 0, 0), game::model::UnitData("Hero2", 0, 0), game::model::UnitData("Hero3", 0, 0)}};
    game::economy::RewardsConfig config =
        game::economy::RewardsConfig::FromRecord(engine::data::Document::Parse(kRewardsConfig, "rewards").Root());

    // Empty until Launch fills them, and declared in the order it does so.
    std::optional<game::persistence::DataContainersService> registry;
    std::optional<game::economy::CurrencyService> currencies;
    std::optional<game::economy::PlayerTeamService> roster;
    std::optional<game::economy::ItemsConfig> items;
    std::optional<game::economy::ItemsService> itemsService;
    std::optional<game::economy::RewardsFactory> factory;
    std::optional<game::economy::RewardsService> rewards;
    // The rewards collected here stay available after Quit, when the service that handed them out
    // is gone.
    std::vector<game::economy::RewardPtr> received, registered;
};

}  // namespace test_rewards
