// The shipped result screens on a stack navigator, as the battle pushes them: each closes by its
// button, the victory screen also by its timer, and unattended runs close them without input.
#include <gtest/gtest.h>

#include <vector>

#include "../battle/flow/fake_currencies.h"
#include "../battle/flow/fake_side.h"
#include "engine/data/document.h"
#include "engine/loop/main_loop.h"
#include "engine/random/random.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template_reader.h"
#include "engine/scene/world.h"
#include "engine/signals/signal_bus.h"
#include "engine/window/front_end_components.h"
#include "game/balance/characters_config.h"
#include "game/balance/difficulty_config.h"
#include "game/balance/enemies_config.h"
#include "game/balance/progress_config.h"
#include "game/battle/flow/battle_manager.h"
#include "game/persistence/data_containers_event.h"
#include "game/shell/scene_installers.h"
#include "game/shell/signals/game_signals.h"
#include "game/ui/results/loose_screen.h"
#include "game/ui/results/low_energy_screen.h"
#include "game/ui/results/victory_screen.h"
#include "libs/navigation/navigator_installer.h"

namespace {

using quillfern::navigation::StackNavigator;

class ResultScreensTest : public ::testing::Test {
protected:
    ResultScreensTest() {
        engine::window::RegisterFrontEndComponents(registry);
        game::shell::RegisterShellComponents(registry);
        bus.DeclareSignalOptional<Signals::VictoryScreenClosedSignal>();
        bus.DeclareSignalOptional<Signals::LooseScreenClosedSignal>();
        bus.DeclareSignalOptional<Signals::NoEnergySignal>();
        bus.Subscribe<Signals::VictoryScreenClosedSignal>([this] { ++victoryClosed; });
        bus.Subscribe<Signals::LooseScreenClosedSignal>([this] { ++looseClosed; });
        bus.Subscribe<Signals::NoEnergySignal>([this](const Signals::NoEnergySignal& s) { noEnergy.push_back(s); });
        world.Connect(loop);
        main.BindInstance(world);
        main.BindInstance(registry);
        main.BindInstance<engine::random::IGuidSource>(guids);
        main.BindInstance(bus);
        main.BindInstance<game::economy::ICurrencyService>(currencies);
        main.BindInstance(autoClose);
        // The templates the shipped navigator settings list, so a screen missing there fails here.
        const std::string settings = "config/stack_navigator_settings.json";
        const auto document =
            engine::data::Document::Load(std::filesystem::path(REELBOUND_DATA_DIR) / settings, settings);
        quillfern::navigation::StackNavigatorSettings loaded;
        for (const auto& reference : document.Root()["screenTemplates"].As<std::vector<std::string>>())
            loaded.screenTemplates.templates.push_back(templates.Load(reference));
        quillfern::navigation::InstallStackNavigator(main, "", world.CreateObject("Screens").Transform(), loaded);
        main.Start();
        navigator = &main.Resolve<StackNavigator>();
    }

    static void Click(game::ui::Button* button) {
        ASSERT_NE(button, nullptr);
        engine::ui::PointerEvent event;
        button->OnPointerClick(event);
    }
    template <class T>
    static game::ui::Button* ButtonOn(T& screen, const char* object) {
        auto* found = screen.GameObject().Transform().Find(object);
        return found ? found->GameObject().template GetComponent<game::ui::Button>() : nullptr;
    }
    void RunSeconds(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) loop.Frame(1.0 / 60);
    }

    engine::loop::MainLoop loop;
    engine::signals::SignalBus bus;
    engine::scene::ComponentRegistry registry;
    engine::scene::TemplateReader templates{REELBOUND_DATA_DIR, registry};
    engine::random::GuidSource guids{3};
    test_flow::FakeCurrencies currencies;
    game::ui::ResultScreensAutoClose autoClose;
    engine::di::Container main{"Main"};
    engine::scene::World world;
    StackNavigator* navigator = nullptr;
    int victoryClosed = 0;
    int looseClosed = 0;
    std::vector<Signals::NoEnergySignal> noEnergy;
};

TEST_F(ResultScreensTest, TheVictoryScreenNamesTheLevelAndClosesByItselfAfterTenSeconds) {
    auto& screen = navigator->Push<game::ui::VictoryScreen>();
    screen.Initialize(4);
    EXPECT_EQ(screen.LevelCompletedText(), "LEVEL 5 COMPLETED");
    EXPECT_EQ(screen.TimerText(), "(10 sec)");
    RunSeconds(9.8);
    EXPECT_EQ(navigator->Current(), &screen);
    EXPECT_EQ(screen.TimerText(), "(1 sec)");
    EXPECT_EQ(victoryClosed, 0);
    RunSeconds(0.4);
    EXPECT_EQ(navigator->Current(), nullptr);
    EXPECT_EQ(victoryClosed, 1);
    // Nothing more arrives from the stopped timer.
    RunSeconds(11);
    EXPECT_EQ(victoryClosed, 1);
}

TEST_F(ResultScreensTest, AClickClosesTheVictoryScreenOnceAndTheReusedScreenStartsAfresh) {
    auto& screen = navigator->Push<game::ui::VictoryScreen>();
    screen.Initialize(0);
    RunSeconds(3);
    auto* ok = ButtonOn(screen, "Background");
    Click(ok);
    Click(ok);
    EXPECT_EQ(navigator->Current(), nullptr);
    EXPECT_EQ(victoryClosed, 1);

    auto& again = navigator->Push<game::ui::VictoryScreen>();
    EXPECT_EQ(&again, &screen) << "the screen is pooled";
    again.Initialize(1);
    EXPECT_EQ(again.LevelCompletedText(), "LEVEL 2 COMPLETED");
    RunSeconds(9.5);
    EXPECT_EQ(navigator->Current(), &again) << "the timer restarted at ten seconds";
    Click(ButtonOn(again, "Background"));
    EXPECT_EQ(victoryClosed, 2);
}

TEST_F(ResultScreensTest, TheDefeatScreenClosesByItsButtonOrAtOnceWhenUnattended) {
    auto& screen = navigator->Push<game::ui::LooseScreen>();
    RunSeconds(30);
    EXPECT_EQ(navigator->Current(), &screen) << "a player closes it";
    Click(ButtonOn(screen, "OkButton"));
    EXPECT_EQ(navigator->Current(), nullptr);
    EXPECT_EQ(looseClosed, 1);

    autoClose.enabled = true;
    navigator->Push<game::ui::LooseScreen>();
    loop.Frame(1.0 / 60);
    EXPECT_EQ(navigator->Current(), nullptr);
    EXPECT_EQ(looseClosed, 2);
}

TEST_F(ResultScreensTest, TheLowEnergyScreenWaitsUnattendedUntilTheEnergyPaysASpin) {
    autoClose.enabled = true;
    autoClose.spinPrice = [] { return 3; };
    currencies.Set(game::model::CurrencyType::Energy, 2);
    auto& screen = navigator->Push<game::ui::LowEnergyScreen>();
    ASSERT_EQ(noEnergy.size(), 1u);
    EXPECT_TRUE(noEnergy[0].show);
    RunSeconds(5);
    EXPECT_EQ(navigator->Current(), &screen);
    currencies.Set(game::model::CurrencyType::Energy, 3);
    loop.Frame(1.0 / 60);
    EXPECT_EQ(navigator->Current(), nullptr);
    ASSERT_EQ(noEnergy.size(), 2u);
    EXPECT_TRUE(noEnergy[1].close);

    // A player closes it by its button, whatever the balance.
    autoClose.enabled = false;
    currencies.Set(game::model::CurrencyType::Energy, 0);
    auto& shownAgain = navigator->Push<game::ui::LowEnergyScreen>();
    Click(ButtonOn(shownAgain, "ExitButton"));
    EXPECT_EQ(navigator->Current(), nullptr);
    EXPECT_EQ(noEnergy.size(), 4u);
}

}  // namespace


// The battle pushes its result screens and goes on when they close.
namespace {

game::balance::DifficultyConfig::DifficultyParameters Level(std::int32_t level) {
    game::balance::DifficultyConfig::DifficultyParameters d;
    d.Level = level;
    d.BossRageAmount = 100;
    return d;
}

struct UnpersistedEvents : game::persistence::DataContainersEvent {
    UnpersistedEvents() {
        OnRegister().Add([](const std::string&, game::persistence::IDataContainer&) {});
        OnSave().Add([](const std::string&) {});
        OnUnregister().Add([](const std::string&) {});
    }
};

class BattleResultScreensTest : public ResultScreensTest {
protected:
    BattleResultScreensTest() {
        bus.DeclareSignalOptional<game::signals::LevelSignal>();
        bus.DeclareSignalOptional<Signals::BossDefeatedSignal>();
        bus.DeclareSignalOptional<game::signals::NextStageSignal>();
        bus.DeclareSignalOptional<game::signals::PlayerTeamDefeatedSignal>();
        rage.Contract(progress, balance, nullptr);
    }
    void StartWave() {
        manager.Initialize();
        loop.RunSeconds(config.aiTeamSpawnDelay + 0.05);
    }

    UnpersistedEvents events;
    game::economy::GameProgressService progress{events};
    game::balance::CharactersConfig characters;
    game::balance::EnemiesConfig enemies;
    game::balance::DifficultyConfig difficulty{{Level(0), Level(1)}};
    game::balance::ProgressConfig progressConfig;
    engine::random::SeededRandom random{7};
    game::balance::GameBalanceService balance{characters, enemies, difficulty, progressConfig, random};
    game::battle::BossRage rage;
    game::battle::BattleConfig config;
    game::battle::BattleMovementConfig movementConfig;
    game::battle::BattleMovement movement{movementConfig};
    game::battle::UnitView& unit = world.CreateObject("Unit").AddComponent<game::battle::UnitView>();
    test_flow::FakeSide player{unit};
    test_flow::FakeSide enemy{unit};
    game::battle::BattleManager manager{
        {config, balance, progress, currencies, rage, movement, bus, loop.Tasks(), nullptr, navigator}, player, enemy};
};

TEST_F(BattleResultScreensTest, ABeatenBossShowsItsLevelAndTheClosedScreenBringsTheNextTeam) {
    progress.SetIsBossStage(true);
    StartWave();
    enemy.KillAll();
    player.EndTurn();
    RunSeconds(config.victoryDelay + 0.1);
    auto* victory = dynamic_cast<game::ui::VictoryScreen*>(navigator->Current());
    ASSERT_NE(victory, nullptr);
    EXPECT_EQ(victory->LevelCompletedText(), "LEVEL 1 COMPLETED");
    Click(ButtonOn(*victory, "Background"));
    EXPECT_EQ(player.restores, 1);
    RunSeconds(config.aiTeamSpawnDelay + 0.05);
    EXPECT_EQ(enemy.spawns.size(), 2u);
    EXPECT_EQ(player.turns, 2);
}

TEST_F(BattleResultScreensTest, ALostWaveShowsTheDefeatScreenAndUnattendedTheWaveIsFoughtAgain) {
    autoClose.enabled = true;
    StartWave();
    player.KillAll();
    player.EndTurn();
    RunSeconds(config.defeatDelay + 0.1);
    EXPECT_EQ(looseClosed, 1) << "pushed, then closed by itself";
    EXPECT_EQ(navigator->Current(), nullptr);
    EXPECT_EQ(player.restores, 1);
    RunSeconds(config.aiTeamSpawnDelay + 0.05);
    EXPECT_EQ(enemy.spawns.size(), 2u);
    EXPECT_EQ(player.turns, 2);
}

}  // namespace
