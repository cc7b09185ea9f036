#include "game/shell/spin_simulation.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_system.h"
#include "engine/data/data_error.h"
#include "engine/di/container.h"
#include "engine/loop/loop_wall_clock.h"
#include "engine/loop/main_loop.h"
#include "engine/platform/app_events.h"
#include "engine/random/random.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/world.h"
#include "engine/signals/signal_bus.h"
#include "engine/storage/preferences.h"
#include "game/balance/game_balance_service.h"
#include "game/battle/unit_asset.h"
#include "game/battle/units_config.h"
#include "game/combat/abilities/unit_abilities.h"
#include "game/combat/abilities/ability_entry.h"
#include "game/common/timer.h"
#include "game/economy/currency_service.h"
#include "game/economy/currency_signals.h"
#include "game/economy/game_progress_service.h"
#include "game/economy/economy_signals.h"
#include "game/economy/items/items_service_installer.h"
#include "game/economy/rewards/reward_constants.h"
#include "game/economy/rewards/rewards_service_installer.h"
#include "game/economy/roster/player_team_service.h"
#include "game/persistence/data_containers_service.h"
#include "game/persistence/preferences_storage_provider.h"
#include "game/shell/configs_installer.h"
#include "game/shell/game_options.h"
#include "game/shell/signals_installer.h"
#include "game/slot_machine/headless_slot_machine_view.h"
#include "game/slot_machine/slot_machine_installer.h"
#include "game/slot_machine/slot_machine_service.h"
#include "game/slot_machine/sm_controller.h"
#include "game/ui/main_menu/main_menu_screen.h"

namespace game::shell {

namespace {

using model::CurrencyType;

// Quarter seconds are exact in binary, so every run lands on the same instants.
constexpr double kFrame = 0.25;
constexpr std::int64_t kFrameMs = 250;
// A fixed wall clock start: the same seed prints the same bytes whenever it runs.
constexpr std::int64_t kStartUnixMs = 1'780'000'000'000;

const char* NoEnvironment(const char*) { return nullptr; }

// ---- The shipped default team, as the roster gives it on a first launch ----

class NoViews final : public combat::IViewSpawner {
public:
    combat::IPooledView* Spawn(const combat::ViewTemplate&, const combat::Vec3&, const combat::Quat&) override {
        return nullptr;
    }
    combat::IPooledView* Spawn(const combat::ViewTemplate&) override { return nullptr; }
};

// The simulation shows no screens: its menu has no tab bar, so nothing ever asks for one.
class NoTabScreens final : public ui::IMainMenuScreens {
public:
    const void* Current() const override { return nullptr; }
    const void* OpenBattleScreen() override { return nullptr; }
    const void* OpenTeamScreen() override { return nullptr; }
};

// A unit of the active team without a field to stand on: the definition's abilities at the
// roster tier, as a unit view builds them, and nothing to show them with.
class SimUnit final : public slot_machine::ISlotMachineUnit {
public:
    SimUnit(std::shared_ptr<const battle::UnitAsset> asset, int tier) : _asset(std::move(asset)), _tier(tier), _entry(_views) {
        const std::vector<combat::UnitAbility> unlocked = _asset->GetAllAbilities(tier, true);
        _entry.Initialize(combat::BuildAbilityInstances(_asset->unitName, unlocked, _asset->abilitiesData, _entry));
    }
    std::string_view UnitName() const override { return _asset->unitName; }
    std::span<const combat::UnitAbility> DefinitionAbilities() const override { return _asset->abilities; }
    int Tier() const override { return _tier; }
    combat::AbilityEntry& AbilityEntry() override { return _entry; }

private:
    std::shared_ptr<const battle::UnitAsset> _asset;
    int _tier;
    NoViews _views;
    combat::AbilityEntry _entry;
};

class SimTeam final : public slot_machine::ISlotMachineTeam {
public:
    std::vector<std::unique_ptr<SimUnit>> units;
    std::size_t UnitsCount() const override { return units.size(); }
    slot_machine::ISlotMachineUnit& Unit(std::size_t index) override { return *units.at(index); }
};

// The roster's active team (the configured default units on a first launch, in slot order), each
// with its unit definition.
SimTeam ActiveTeam(const economy::IPlayerTeamService& roster, const battle::UnitsConfig& units) {
    SimTeam team;
    for (const auto& data : roster.GetActiveUnits()) {
        if (!data) continue;
        const auto found = units.units.find(data->Id());
        if (found == units.units.end())
            throw engine::data::DataError("config/game_config.json", "/teamServiceConfig/defaultUnits",
                                          "the active team's '" + data->Id() + "' has no unit definition");
        team.units.push_back(std::make_unique<SimUnit>(found->second, data->Tier()));
    }
    if (team.units.empty())
        throw engine::data::DataError("config/game_config.json", "/teamServiceConfig/defaultUnits",
                                      "the roster gives no active team");
    return team;
}

// The energy the refills granted while it listens (the rewards service's refill chain).
class RefillCounter {
public:
    explicit RefillCounter(engine::signals::SignalBus& bus) {
        _received = bus.Connect<Signals::RewardReceivedSignal>([this](const Signals::RewardReceivedSignal& s) {
            if (s.reward && s.reward->Id() == economy::RewardConstants::DeferredCurrencyRewardId(CurrencyType::Energy))
                _granted += s.reward->AwardAmount();
        });
    }
    std::int64_t Granted() const { return _granted; }

private:
    std::int64_t _granted = 0;
    engine::signals::Connection _received;
};

int LargestGroup(const slot_machine::ActivityList& combination) {
    int largest = 0;
    for (const auto& [symbol, count] : slot_machine::GroupBySymbol(combination)) largest = std::max(largest, count);
    return largest;
}

}  // namespace

int RunSpinSimulation(const SpinSimulationOptions& options, std::ostream& out, std::ostream& err) {
    if (options.spins < 1 || options.level < 1) {
        err << "spin-sim: --spins and --level are at least 1\n";
        return kExitBadArguments;
    }
    engine::loop::MainLoop loop;
    engine::scene::World world;
    world.Connect(loop);
    engine::scene::ComponentRegistry registry;
    engine::assets::AssetSystem assets(loop, world, registry, options.dataRoot);
    engine::storage::MemoryPreferences preferences;
    engine::platform::AppEvents appEvents;
    engine::loop::LoopWallClock clock(loop, kStartUnixMs);
    engine::random::SeededRandom random(options.seed);
    // The game's menu without its tab bar view: the machine puts all its buttons out and back
    // around each spin, as in the game, and there are none to change.
    NoTabScreens tabScreens;
    ui::MainMenuScreen menu(tabScreens);

    engine::di::Container project("project");
    std::unique_ptr<engine::di::Container> battle;
    SimTeam team;
    try {
        project.Bind<engine::signals::SignalBus>().AsSingle();
        SignalsInstaller::Install(project);
        project.BindInstance(loop);
        project.BindInstance(world);
        project.Bind<engine::loop::IWallClock>().FromInstance(clock);
        // The attack kinds the configurations register draw from the shared generator and wait
        // on the loop's scheduler.
        project.Bind<engine::random::IRandom>().FromInstance(random);
        ConfigsInstaller::Install(project, assets, &NoEnvironment);
        project.Bind<engine::storage::IPreferences>().FromInstance(preferences);
        project.Bind<engine::platform::IAppEvents>().FromInstance(appEvents);
        project.Bind<persistence::IStorageProvider>().To<persistence::PreferencesStorageProvider>().AsSingle().NonLazy();
        project.Bind<persistence::DataContainersEvent>().AsSingle();
        project.Bind<persistence::DataContainersService>().AsSingle().NonLazy();
        project.BindInterfacesAndSelfTo<economy::CurrencyService>().AsSingle().NonLazy();
        project.Bind<balance::GameBalanceService>().AsSingle().NonLazy();
        project.Bind<economy::GameProgressService>().AsSingle().NonLazy();
        project.Bind<common::TimerFactory>().AsSingle();
        project.Bind<ui::IMainMenuScreen>().FromInstance(menu);
        // Before the slot machine, so the refill is due when the machine looks for it.
        economy::ItemsServiceInstaller::Install(project);
        economy::RewardsServiceInstaller::Install(project);
        project.Start();
        battle = std::make_unique<engine::di::Container>(project, "Battle");
        // The roster starts with the scene, as in the game; on its first launch it gives the
        // configured default units as the active team that spins.
        battle->BindInterfacesAndSelfTo<economy::PlayerTeamService>().AsSingle().NonLazy();
        slot_machine::SlotMachineInstaller::Install(*battle);
        battle->Start();
        team = ActiveTeam(battle->Resolve<economy::IPlayerTeamService>(), project.Resolve<battle::UnitsConfig>());
    } catch (const engine::data::DataError& e) {
        err << e.what() << "\n";
        return kExitContentErrors;
    } catch (const std::exception& e) {
        err << "spin-sim: " << e.what() << "\n";
        return kExitStartupFailed;
    }

    auto& service = battle->Resolve<slot_machine::SlotMachineService>();
    auto& view = static_cast<slot_machine::HeadlessSlotMachineView&>(battle->Resolve<slot_machine::ISlotMachineView>());
    auto& currency = project.Resolve<economy::ICurrencyService>();
    const RefillCounter refill(project.Resolve<engine::signals::SignalBus>());
    const std::int32_t refillAmount = project.Resolve<balance::GameBalanceService>().GetRefillEnergyAmount();
    const std::int32_t refillMinutes = project.Resolve<balance::GameBalanceService>().GetRefillEnergyTime();
    project.Resolve<economy::GameProgressService>().SetLevel(options.level - 1);

    service.Initialize();
    service.Setup(team);
    if (options.bet != 0) {
        const std::size_t levels = service.Config().spinMultiplierBlock.size();
        for (std::size_t i = 0; i <= levels && service.CurrentMultiplier() != options.bet; ++i) service.Bet_Handler();
        if (service.CurrentMultiplier() != options.bet) {
            err << "spin-sim: the bet " << options.bet << " is not offered at " << currency.Energy() << " energy\n";
            return kExitBadArguments;
        }
    }

    std::int64_t energySpent = 0, softWon = 0, energyWon = 0, waitMs = 0;
    int combos[4] = {0, 0, 0, 0};
    for (int spin = 1; spin <= options.spins; ++spin) {
        const std::int32_t price = service.ResultRollPrice();
        while (!currency.TryReduce(CurrencyType::Energy, price)) {
            if (refillAmount <= 0 || refillMinutes <= 0) {
                err << "spin-sim: " << currency.Energy() << " energy left for a price of " << price
                    << " and no refill comes\n";
                return kExitSimulationStalled;
            }
            loop.Frame(kFrame);
            waitMs += kFrameMs;
        }
        energySpent += price;
        const std::int32_t soft = currency.Soft(), energy = currency.Energy();
        const std::int64_t granted = refill.Granted();
        service.Deactivate();
        auto task = service.JustSpin();
        while (!task.IsCompleted()) loop.Frame(kFrame);
        service.Activate();
        const std::int32_t spinSoft = currency.Soft() - soft;
        const std::int64_t spinEnergy = currency.Energy() - energy - (refill.Granted() - granted);
        softWon += spinSoft;
        energyWon += spinEnergy;

        slot_machine::ActivityList combination;
        std::string names;
        for (const auto& row : view.Rows()) {
            combination.push_back(row.currentActivity);
            names += (names.empty() ? "" : ",") + (row.currentActivity ? row.currentActivity->name : std::string("?"));
        }
        const int largest = std::clamp(LargestGroup(combination), 1, 3);
        ++combos[largest];
        out << "spin=" << spin << " symbols=" << names << " combo=" << largest << " soft=" << spinSoft
            << " energy=" << spinEnergy << " energy_left=" << currency.Energy() << "\n";
    }
    // A second for the refill's next tick to reach the label.
    for (int i = 0; i < 4; ++i) loop.Frame(kFrame);
    const std::string& label = view.EnergyReceivedTimerText();
    out << "spins=" << options.spins << " energy_spent=" << energySpent << " soft=" << softWon
        << " energy_won=" << energyWon << " combo1=" << combos[1] << " combo2=" << combos[2]
        << " combo3=" << combos[3] << " wait_ms=" << waitMs << " label=\"" << label << "\"\n";
    out.flush();
    return kExitOk;
}

}  // namespace game::shell
