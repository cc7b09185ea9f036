#pragma once
// The economy as the project-wide container composes it: the registry before the containers, the
// tables before the configurations. Shared by the tests that need the real order of start-up.
#include <functional>
#include <memory>

#include "../persistence/fake_app_events.h"
#include "engine/di/container.h"
#include "engine/loop/main_loop.h"
#include "engine/random/random.h"
#include "engine/signals/signal_bus.h"
#include "engine/storage/preferences.h"
#include "game/balance/game_balance_service.h"
#include "game/economy/currencies_default_values.h"
#include "game/economy/currency_service.h"
#include "game/economy/currency_signals.h"
#include "game/economy/game_progress_service.h"
#include "game/persistence/data_containers_service.h"
#include "game/persistence/preferences_storage_provider.h"

namespace test_economy {

// What outlives one launch: the store, the platform and the starting balances.
struct EconomyPlatform {
    engine::storage::MemoryPreferences prefs;
    test_fakes::FakeAppEvents app;
    engine::loop::MainLoop loop;
    engine::random::SeededRandom random{5};
    engine::signals::SignalBus bus;
    // Energy deliberately differs from every table's "Full_Energy": a full bar can only come from
    // the balance service.
    game::economy::CurrenciesDefaultValues defaults{{{game::model::CurrencyType::Hard, 0},
                                                     {game::model::CurrencyType::Soft, 250},
                                                     {game::model::CurrencyType::Energy, 7}}};
    EconomyPlatform() {
        bus.DeclareSignal<game::signals::CurrencyValueChangeSignal>({engine::signals::MissingSubscriber::Allowed});
    }
};

// Binds the platform, the registry, the table data (installTables binds BaseDataService), the
// four configurations queued for injection, and the economy's services, in the game's order.
inline void InstallEconomy(engine::di::Container& c, EconomyPlatform& p,
                           const std::function<void(engine::di::Container&)>& installTables) {
    using namespace game;
    c.BindInstance<engine::storage::IPreferences>(p.prefs);
    c.BindInstance<engine::platform::IAppEvents>(p.app);
    c.BindInstance(p.loop);
    c.BindInstance<engine::random::IRandom>(p.random);
    c.BindInstance(p.bus);
    c.BindInstance(p.defaults);
    c.BindInterfacesTo<persistence::PreferencesStorageProvider>().AsSingle();
    c.Bind<persistence::DataContainersEvent>().AsSingle();
    c.Bind<persistence::DataContainersService>().AsSingle().NonLazy();
    installTables(c);
    auto characters = std::make_unique<balance::CharactersConfig>();
    auto enemies = std::make_unique<balance::EnemiesConfig>();
    auto difficulty = std::make_unique<balance::DifficultyConfig>();
    auto progressCosts = std::make_unique<balance::ProgressConfig>();
    c.QueueForInject(*characters);
    c.QueueForInject(*enemies);
    c.QueueForInject(*difficulty);
    c.QueueForInject(*progressCosts);
    c.BindInstance(std::move(characters));
    c.BindInstance(std::move(enemies));
    c.BindInstance(std::move(difficulty));
    c.BindInstance(std::move(progressCosts));
    c.Bind<balance::GameBalanceService>().AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<economy::CurrencyService>().AsSingle().NonLazy();
    c.Bind<economy::GameProgressService>().AsSingle().NonLazy();
}

}  // namespace test_economy
