// The economy as the project-wide container composes it: the registry before the containers, the
// tables before the configurations, and a relaunch over the same preferences.
#include <gtest/gtest.h>

#include <filesystem>

#include "../persistence/fake_app_events.h"
#include "engine/di/container.h"
#include "engine/loop/main_loop.h"
#include "engine/random/random.h"
#include "engine/signals/signal_bus.h"
#include "engine/storage/preferences.h"
#include "game/balance/base_data_service_installer.h"
#include "game/balance/game_balance_service.h"
#include "game/economy/currency_service.h"
#include "game/economy/currency_signals.h"
#include "game/economy/game_progress_service.h"
#include "game/persistence/data_containers_service.h"
#include "game/persistence/preferences_storage_provider.h"

namespace {

using namespace game;
using engine::di::Container;

const std::filesystem::path kData = REELBOUND_DATA_DIR;

struct Platform {
    engine::storage::MemoryPreferences prefs;
    test_fakes::FakeAppEvents app;
    engine::loop::MainLoop loop;
    engine::random::SeededRandom random{5};
    engine::signals::SignalBus bus;
    economy::CurrenciesDefaultValues defaults{
        {{model::CurrencyType::Hard, 0}, {model::CurrencyType::Soft, 250}, {model::CurrencyType::Energy, 50}}};
    Platform() {
        bus.DeclareSignal<signals::CurrencyValueChangeSignal>({engine::signals::MissingSubscriber::Allowed});
    }
};

}  // namespace

TEST(Composition, TheContainerBuildsTheEconomyAndARelaunchRestoresIt) {
    Platform p;
    for (int launch = 0; launch < 2; ++launch) {
        Container c;
        c.BindInstance<engine::storage::IPreferences>(p.prefs);
        c.BindInstance<engine::platform::IAppEvents>(p.app);
        c.BindInstance(p.loop);
        c.BindInstance<engine::random::IRandom>(p.random);
        c.BindInstance(p.bus);
        c.BindInstance(p.defaults);
        c.BindInterfacesTo<persistence::PreferencesStorageProvider>().AsSingle();
        c.Bind<persistence::DataContainersEvent>().AsSingle();
        c.Bind<persistence::DataContainersService>().AsSingle().NonLazy();
        balance::BaseDataServiceInstaller::Load(kData / "config/data_sockets.json", kData).InstallBindings(c);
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
        c.Start();

        auto& currencies = c.Resolve<economy::ICurrencyService>();
        auto& progress = c.Resolve<economy::GameProgressService>();
        EXPECT_EQ(c.Resolve<persistence::DataContainersService>().Count(), 2u);
        if (launch == 0) {
            EXPECT_EQ(currencies.Soft(), 250);
            EXPECT_EQ(currencies.Energy(), 50);  // "Full_Energy"
            currencies.Reduce(model::CurrencyType::Energy, 8);
            progress.IncreaseLevel(2);
        } else {
            EXPECT_EQ(currencies.Energy(), 42);
            EXPECT_EQ(progress.Level(), 2);
        }
        c.Dispose();
    }
    // The first launch flushed at teardown; the second changed nothing and wrote nothing.
    EXPECT_EQ(p.prefs.SaveCount(), 1);
}
