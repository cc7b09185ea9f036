#pragma once
#include <optional>

#include "../balance/balance_fixture.h"
#include "../persistence/fake_app_events.h"
#include "engine/loop/main_loop.h"
#include "engine/signals/signal_bus.h"
#include "engine/storage/preferences.h"
#include "game/economy/currency_signals.h"
#include "game/persistence/data_containers_service.h"
#include "game/persistence/preferences_storage_provider.h"

namespace test_economy {

// What the project-wide container gives the economy: preferences that survive "relaunches" (each
// Launch() is a fresh registry over the same store), a signal bus and the balance tables.
struct EconomyWorld {
    engine::storage::MemoryPreferences prefs;
    game::persistence::PreferencesStorageProvider provider{prefs};
    game::persistence::DataContainersEvent events;
    test_fakes::FakeAppEvents app;
    engine::loop::MainLoop loop;
    engine::signals::SignalBus bus;
    test_balance::BalanceTables tables{test_balance::kTablesFixtures / "small"};
    std::optional<game::persistence::DataContainersService> registry;
    std::vector<game::signals::CurrencyValueChangeSignal> fired;

    EconomyWorld() {
        bus.DeclareSignal<game::signals::CurrencyValueChangeSignal>();
        bus.Subscribe<game::signals::CurrencyValueChangeSignal>(
            [this](const game::signals::CurrencyValueChangeSignal& s) { fired.push_back(s); });
        Launch();
    }
    void Launch() {
        registry.reset();
        registry.emplace(provider, events, app, loop);
    }
    // The process ends: the registry writes and flushes what is registered.
    void Quit() { registry.reset(); }
};

}  // namespace test_economy
