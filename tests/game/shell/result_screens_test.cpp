// The shipped result screens on a stack navigator, as the battle pushes them: the victory screen
// presents the boss bundle and closes by OK or its timer, the defeat screen by OK or a hint, the
// low-energy screen by exit or a rewarded ad; unattended runs close them without input.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "../battle/flow/fake_currencies.h"
#include "../battle/flow/fake_side.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller_library.h"
#include "engine/data/document.h"
#include "engine/input/input_action.h"
#include "engine/log/log.h"
#include "engine/loop/loop_wall_clock.h"
#include "engine/loop/main_loop.h"
#include "engine/random/random.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template_reader.h"
#include "engine/scene/world.h"
#include "engine/signals/signal_bus.h"
#include "engine/tasks/completion_source.h"
#include "engine/ui/tween.h"
#include "engine/window/front_end_components.h"
#include "game/balance/characters_config.h"
#include "game/balance/difficulty_config.h"
#include "game/balance/enemies_config.h"
#include "game/balance/progress_config.h"
#include "game/battle/flow/battle_manager.h"
#include "game/battle/template_pool.h"
#include "game/common/timer.h"
#include "game/economy/currency_signals.h"
#include "game/economy/rewards/reward_constants.h"
#include "game/economy/rewards/rewards_service.h"
#include "game/persistence/data_containers_event.h"
#include "game/shell/result_screen_seams.h"
#include "game/shell/scene_installers.h"
#include "game/shell/signals/game_signals.h"
#include "game/ui/main_menu/main_menu_screen.h"
#include "game/ui/main_menu/menu_screens.h"
#include "game/ui/results/loose_screen.h"
#include "game/ui/results/loose_screen_config.h"
#include "game/ui/results/low_energy_screen.h"
#include "game/ui/results/victory_screen.h"
#include "libs/navigation/navigator_installer.h"

namespace {

using game::model::CurrencyType;
using quillfern::navigation::StackNavigator;

// Gives each persistence event a handler that does nothing, so the progress service can be used
// with no storage behind it.
struct UnpersistedEvents : game::persistence::DataContainersEvent {
    UnpersistedEvents() {
        OnRegister().Add([](const std::string&, game::persistence::IDataContainer&) {});
        OnSave().Add([](const std::string&) {});
        OnUnregister().Add([](const std::string&) {});
    }
};

// Fills in only the level number and the boss rage; the other fields keep their defaults.
game::balance::DifficultyConfig::DifficultyParameters Level(std::int32_t level) {
    game::balance::DifficultyConfig::DifficultyParameters d;
    d.Level = level;
    d.BossRageAmount = 100;
    return d;
}

// Which tab screens the main menu opened.
struct FakeMenuScreens final : game::ui::IMainMenuScreens {
    const void* Current() const override { return current; }
    const void* OpenBattleScreen() override { return current = &battle; }
    const void* OpenTeamScreen() override {
        ++teamOpened;
        return current = &team;
    }
    // Only the addresses of battle and team matter: they serve as two distinct screen identities,
    // and their values are not read.
    int battle = 0, team = 0, teamOpened = 0;
    const void* current = nullptr;
};

// A rewarded ad that answers when the test says so.
struct FakeRewardedAds final : game::ui::IRewardedAds {
    // Counts the request, then stays suspended until the test completes the answer. The caller
    // resumes inside TrySetResult, so tests can check the outcome on the next line without running
    // a frame.
    engine::tasks::Task<bool> TryShowRewarded() override {
        ++shown;
        co_return co_await answer;
    }
    int shown = 0;
    engine::tasks::CompletionSource<bool> answer;
};

// Reads a shipped config through its own FromRecord function. The reader gets a pointer to a local
// path, which is valid only during the call.
template <class Config>
Config LoadShipped(const std::string& file, Config (*read)(const engine::data::Field&, const std::filesystem::path*)) {
    const std::filesystem::path root(REELBOUND_DATA_DIR);
    return read(engine::data::Document::Load(root / file, file).Root(), &root);
}

// Builds the whole setting of the result screens around one loop: signals, rewards, currencies,
// ads and a real stack navigator. Time passes only when a test steps the loop, so a ten-second
// timer costs no real waiting.
class ResultScreensTest : public ::testing::Test {
protected:
    // The order of the steps counts. Signals are declared before anything subscribes to them, the
    // rewards service is made before it is bound, and the bindings and the navigator are in place
    // before the container starts and the navigator is resolved.
    ResultScreensTest() {
        engine::window::RegisterFrontEndComponents(registry);
        game::shell::RegisterShellComponents(registry);
        bus.DeclareSignalOptional<Signals::VictoryScreenClosedSignal>();
        bus.DeclareSignalOptional<Signals::LooseScreenClosedSignal>();
        bus.DeclareSignalOptional<Signals::NoEnergySignal>();
        bus.DeclareSignalOptional<Signals::BossDefeatedSignal>();
        bus.DeclareSignalOptional<Signals::RewardReceivedSignal>();
        bus.DeclareSignalOptional<Signals::RewardRegisteredSignal>();
        bus.DeclareSignalOptional<game::signals::CurrencyValueChangeSignal>();
        bus.Subscribe<Signals::VictoryScreenClosedSignal>([this] { ++victoryClosed; });
        bus.Subscribe<Signals::LooseScreenClosedSignal>([this] { ++looseClosed; });
        bus.Subscribe<Signals::NoEnergySignal>([this](const Signals::NoEnergySignal& s) { noEnergy.push_back(s); });
        rewards.emplace(events, bus, rewardsConfig, rewardsFactory, timers, nullptr, &currencies);
        // Ties the world to the loop, so that stepping a frame also updates the screens'
        // components.
        world.Connect(loop);
        main.BindInstance(world);
        main.BindInstance(registry);
        main.BindInstance(templates);
        main.BindInstance(loop);
        main.BindInstance(tweens);
        main.BindInstance(animations);
        main.BindInstance(timers);
        main.BindInstance<engine::random::IGuidSource>(guids);
        main.BindInstance(bus);
        main.BindInstance<game::economy::ICurrencyService>(currencies);
        main.BindInstance(balance);
        main.BindInstance(progress);
        main.BindInstance(autoClose);
        main.BindInstance(*rewards);
        main.BindInstance<game::ui::IRewardViewPool>(rewardViews);
        main.BindInstance<game::ui::IRewardedAds>(ads);
        main.BindInstance(looseConfig);
        main.BindInstance(menu);
        main.BindInstance(actions);
        // The templates the shipped navigator settings list, so a screen missing there fails here.
        const std::string settings = "config/stack_navigator_settings.json";
        const auto document =
            engine::data::Document::Load(std::filesystem::path(REELBOUND_DATA_DIR) / settings, settings);
        quillfern::navigation::StackNavigatorSettings loaded;
        for (const auto& reference : document.Root()["screenTemplates"].As<std::vector<std::string>>())
            loaded.screenTemplates.templates.push_back(templates.Load(reference));
        quillfern::navigation::InstallStackNavigator(main, "", world.CreateObject("Screens").Transform(), loaded);
        main.Start();
        // The container owns the navigator; the fixture only keeps a pointer to it.
        navigator = &main.Resolve<StackNavigator>();
    }

    // Hands the event straight to the button with no hit testing, so a test can press a button on
    // a covered or already closed screen. The assertion leaves only this helper, not the test that
    // called it.
    static void Click(game::ui::Button* button) {
        ASSERT_NE(button, nullptr);
        engine::ui::PointerEvent event;
        button->OnPointerClick(event);
    }
    template <class T>
    static game::ui::Button* ButtonOn(T& screen, const char* object) {
        // Gives null when the path or the component is missing, which Click reports as a failure.
        auto* found = screen.GameObject().Transform().Find(object);
        return found ? found->GameObject().template GetComponent<game::ui::Button>() : nullptr;
    }
    template <class T>
    static bool Shown(T& screen, const char* object) {
        auto* found = screen.GameObject().Transform().Find(object);
        return found && found->GameObject().ActiveInHierarchy();
    }
    void RunSeconds(double seconds) {
        // Time is rounded up to whole frames of 1/60 s: asking for 0.01 s still runs one full
        // frame. Tests therefore leave some slack around the moments they check.
        for (double t = 0; t < seconds; t += 1.0 / 60) loop.Frame(1.0 / 60);
    }
    // The level's boss bundle as the rewards service keeps it once granted, with `pieces` coins.
    void GrantBossBundle(std::int32_t bossLevel, int pieces) {
        // The bundle and its coins share the id made from the boss level, by which the victory
        // screen finds the bundle. The amounts count up from 10, so five pieces read 10 to 14 and
        // each can be told apart.
        const std::string id = game::economy::RewardConstants::BossRewardId(bossLevel);
        game::economy::RewardList nested;
        for (int i = 0; i < pieces; ++i)
            nested.push_back(rewards->CreateCurrencyReward(id, timers.NowUnixMs(), CurrencyType::Soft, 10 + i));
        rewards->ReceiveReward(rewards->CreateComplexReward(id, timers.NowUnixMs(), nested));
    }

    engine::loop::MainLoop loop;
    // This clock moves with the loop, so the timers built on it follow the simulated frames.
    engine::loop::LoopWallClock clock{loop, 1'780'272'000'000};
    game::common::TimerFactory timers{clock, loop};
    engine::ui::TweenRunner tweens{loop};
    engine::animation::AnimatorControllerLibrary animations{REELBOUND_DATA_DIR};
    engine::signals::SignalBus bus;
    engine::scene::ComponentRegistry registry;
    engine::scene::TemplateReader templates{REELBOUND_DATA_DIR, registry};
    engine::random::GuidSource guids{3};
    // A fixed seed keeps the random draws the same on each run.
    engine::random::SeededRandom random{7};
    test_flow::FakeCurrencies currencies;
    UnpersistedEvents events;
    game::economy::GameProgressService progress{events};
    game::balance::CharactersConfig characters;
    game::balance::EnemiesConfig enemies;
    game::balance::DifficultyConfig difficulty{{Level(0), Level(1)}};
    game::balance::ProgressConfig progressConfig;
    game::balance::GameBalanceService balance{characters, enemies, difficulty, progressConfig, random};
    game::economy::RewardsConfig rewardsConfig = game::economy::RewardsConfig::FromRecord(
        engine::data::Document::Load(std::filesystem::path(REELBOUND_DATA_DIR) / "config/rewards_config.json",
                                     "config/rewards_config.json")
            .Root());
    game::economy::RewardsFactory rewardsFactory{clock, random, &currencies, nullptr};
    // Made once the signals it subscribes to are declared.
    std::optional<game::economy::RewardsService> rewards;
    // The container is given this same object, so a test can switch unattended mode on after the
    // screens' services have started.
    game::ui::ResultScreensAutoClose autoClose;
    FakeRewardedAds ads;
    game::ui::LooseScreenConfig looseConfig =
        LoadShipped(std::string(game::ui::kLooseScreenConfigFile), &game::ui::LooseScreenConfig::FromRecord);
    engine::input::InputActions actions;
    FakeMenuScreens menuScreens;
    game::ui::MainMenuScreen menu{menuScreens};
    engine::di::Container main{"Main"};
    // Members are destroyed in reverse order, so the world and its screens go before the container
    // and the services declared above, which the screens use.
    engine::scene::World world;
    // The reward views of the screens are spawned through this pool, so a test can prepare a view
    // here and have the screen pick it up.
    game::battle::TemplatePool pool{world, registry, &templates, main};
    game::shell::TemplatePoolRewardViews rewardViews{pool, templates};
    StackNavigator* navigator = nullptr;
    int victoryClosed = 0;
    int looseClosed = 0;
    std::vector<Signals::NoEnergySignal> noEnergy;
};

// ---- victory ----

TEST_F(ResultScreensTest, WithoutABossRewardTheVictoryScreenShowsItsTextsAndClosesItselfAfterTenSeconds) {
    auto& screen = navigator->Push<game::ui::VictoryScreen>();
    // Levels count from zero inside and from one on screen: 4 is shown as 5.
    screen.Initialize(4);
    EXPECT_EQ(screen.LevelCompletedText(), "LEVEL 5 COMPLETED");
    EXPECT_TRUE(screen.IsWaiting()) << "no bundle: straight to the timer";
    EXPECT_TRUE(screen.ActiveRewardsViews().empty());
    EXPECT_EQ(screen.TimerText(), "(10 sec)");
    EXPECT_TRUE(Shown(screen, "Panel/Timer"));
    // At 9.8 s there is 0.2 s left, which is shown as 1 because the seconds are rounded up.
    // Another 0.4 s brings the total to 10.2 s, past the end.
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

TEST_F(ResultScreensTest, TheBossBundleIsPresentedPieceByPieceIntoFourPreparedSlotsAndOneMore) {
    // The bundles have to be granted before Initialize, which looks up the one for its level.
    GrantBossBundle(4, 5);
    GrantBossBundle(3, 2);  // another level's bundle, granted later, is not the one looked up
    auto& screen = navigator->Push<game::ui::VictoryScreen>();
    screen.Initialize(4);
    ASSERT_NE(screen.RewardsHandler(), nullptr);
    auto* pool = screen.RewardsHandler()->BlanksPool();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->Size(), 5u) << "four made at creation, one more for the fifth piece";
    // A slot is taken for each of the five pieces at once, before the first piece has left the
    // bundle.
    EXPECT_EQ(screen.RewardsHandler()->ActiveSlots().size(), 5u);
    // While the bundle plays its clip, the way on is closed.
    EXPECT_FALSE(screen.IsWaiting());
    EXPECT_FALSE(Shown(screen, "Panel/Timer"));
    EXPECT_FALSE(Shown(screen, "Panel/TapToContinue"));
    EXPECT_FALSE(ButtonOn(screen, "Panel/OkButton")->IsAvailable());
    Click(ButtonOn(screen, "Panel/OkButton"));
    EXPECT_EQ(navigator->Current(), &screen) << "OK is not interactable yet";
    // At this point the list holds only the bundle's own view; the pieces are added behind it as
    // they leave.
    ASSERT_EQ(screen.ActiveRewardsViews().size(), 1u);
    EXPECT_EQ(screen.ActiveRewardsViews()[0]->GameObject().Transform().Parent(),
              screen.GameObject().Transform().Find("Panel/Rewards"));

    // The clip (0.8 s), then five pieces 0.15 s apart, each landing in its slot 0.4 s after it leaves.
    // In flight, a piece is drawn right after the slots: over the one it lands in, under the rest.
    RunSeconds(1.0);
    // One second in, the first piece left at 0.8 s and lands at 1.2 s, so it is still in flight
    // and can be checked below.
    ASSERT_GE(screen.ActiveRewardsViews().size(), 2u);
    const engine::scene::Transform& flying = screen.ActiveRewardsViews()[1]->GameObject().Transform();
    const engine::scene::Transform* slotsRow = screen.GameObject().Transform().Find("Panel/Slots");
    const engine::scene::Transform* timer = screen.GameObject().Transform().Find("Panel/Timer");
    ASSERT_NE(slotsRow, nullptr);
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(flying.Parent(), slotsRow->Parent());
    EXPECT_GT(flying.GetSiblingIndex(), slotsRow->GetSiblingIndex());
    EXPECT_LT(flying.GetSiblingIndex(), timer->GetSiblingIndex());
    // Runs on to 1.9 s in all. The fifth piece leaves at 0.8 + 4 * 0.15 = 1.4 s and lands at 1.8
    // s, which leaves 0.1 s of slack.
    RunSeconds(0.8 + 4 * 0.15 + 0.4 + 0.1 - 1.0);
    ASSERT_EQ(screen.ActiveRewardsViews().size(), 6u);
    const auto& slots = screen.RewardsHandler()->ActiveSlots();
    for (std::size_t i = 0; i < 5; ++i) {
        // Index 0 is the bundle, so piece i is at i + 1.
        auto* piece = screen.ActiveRewardsViews()[i + 1];
        EXPECT_EQ(piece->GameObject().Transform().Parent(), &slots[i]->Transform()) << i;
        EXPECT_EQ(piece->RewardText(), std::to_string(10 + i));
    }
    EXPECT_TRUE(screen.IsWaiting());
    EXPECT_TRUE(Shown(screen, "Panel/TapToContinue"));
    EXPECT_TRUE(ButtonOn(screen, "Panel/OkButton")->IsAvailable());

    Click(ButtonOn(screen, "Panel/OkButton"));
    EXPECT_EQ(navigator->Current(), nullptr);
    EXPECT_EQ(victoryClosed, 1);
    EXPECT_TRUE(screen.ActiveRewardsViews().empty());
    EXPECT_TRUE(screen.RewardsHandler()->ActiveSlots().empty());
    for (std::size_t i = 0; i < 5; ++i) EXPECT_FALSE(slots[i]->ActiveSelf()) << "slot " << i << " back in the pool";

    // Shown again for the other level: the pooled screen, its slots and views start clean.
    auto& again = navigator->Push<game::ui::VictoryScreen>();
    // A closed screen goes back to the navigator and the next push returns the same instance, so
    // anything left from the first showing would show up here.
    ASSERT_EQ(&again, &screen);
    again.Initialize(3);
    EXPECT_EQ(again.LevelCompletedText(), "LEVEL 4 COMPLETED");
    EXPECT_EQ(again.RewardsHandler()->ActiveSlots().size(), 2u);
    // Two pieces need two slots, and the pool neither grows nor gives up the five it has.
    EXPECT_EQ(pool->Size(), 5u);
    // The second of two pieces lands at 0.8 + 0.15 + 0.4 = 1.35 s, so after 3 s the list holds the
    // bundle and both pieces.
    RunSeconds(3);
    EXPECT_EQ(again.ActiveRewardsViews().size(), 3u);
    // The ten-second timer starts only when the presentation is over, at about 1.35 s, and so ends
    // near 11.35 s, before the 13 s reached here.
    RunSeconds(10);
    EXPECT_EQ(navigator->Current(), nullptr);
    EXPECT_EQ(victoryClosed, 2);
}

TEST_F(ResultScreensTest, OkAndTheTimerInTheSameFrameCloseTheVictoryScreenOnce) {
    auto& screen = navigator->Push<game::ui::VictoryScreen>();
    screen.Initialize(0);
    // Up to the last frame before the timer ends, then a click and that frame.
    while (navigator->Current() == &screen && screen.TimerText() != "(1 sec)") loop.Frame(1.0 / 60);
    // The text turns to one second when about 1 s is left, so 0.95 s more stops a few frames
    // before the end.
    RunSeconds(0.95);
    ASSERT_EQ(navigator->Current(), &screen);
    auto* ok = ButtonOn(screen, "Panel/OkButton");
    // The first press closes the screen; the second hits a button of a screen that is already gone
    // and must not send the signal again.
    Click(ok);
    Click(ok);
    // Runs past the moment the timer would have ended, to show that the closed screen no longer
    // reacts to it.
    RunSeconds(0.5);
    EXPECT_EQ(navigator->Current(), nullptr);
    EXPECT_EQ(victoryClosed, 1);
    RunSeconds(2);
    EXPECT_EQ(victoryClosed, 1);

    // The other order, in one frame: the timer closes it and OK is pressed while that frame goes
    // on. The battle screen below stays.
    auto& battle = navigator->Push<game::ui::BattleScreen>();
    auto& again = navigator->Push<game::ui::VictoryScreen>();
    again.Initialize(0);
    // The handler runs in the middle of the timer's closing, when the signal goes out. A press
    // that still acted would pop the battle screen or fire the signal again and re-enter this
    // handler.
    auto pressLate = bus.Connect<Signals::VictoryScreenClosedSignal>([&] {
        Click(ButtonOn(again, "Panel/OkButton"));
        Click(ButtonOn(again, "Panel/OkButton"));
    });
    RunSeconds(10.5);
    EXPECT_EQ(navigator->Current(), &battle);
    // One closing from the first half and one from this half.
    EXPECT_EQ(victoryClosed, 2);
}

TEST_F(ResultScreensTest, TheTimerPopsNoScreenThatCoversTheVictoryScreen) {
    auto& victory = navigator->Push<game::ui::VictoryScreen>();
    victory.Initialize(0);
    currencies.Set(CurrencyType::Energy, 0);
    auto& low = navigator->Push<game::ui::LowEnergyScreen>();
    // The timer ends after 10 s, while the low-energy screen is on top. Popping the current screen
    // at that moment would take the wrong one.
    RunSeconds(11);
    EXPECT_EQ(navigator->Current(), &low) << "the timer ended under the low-energy screen";
    EXPECT_EQ(victoryClosed, 0);
    // Closing the upper screen uncovers the victory screen, which closes within the same call: no
    // frame is run before the checks.
    Click(ButtonOn(low, "Panel/ExitButton"));
    // Back on top, it goes on as the timer had asked.
    EXPECT_EQ(navigator->Current(), nullptr);
    EXPECT_EQ(victoryClosed, 1);
}

TEST_F(ResultScreensTest, ABundleViewWithoutAnEffectClipGoesOnAtOnceWithAWarning) {
    // The pooled bundle view the screen will take has lost its clips.
    auto* bundle = pool.Spawn<game::economy::RewardView>(templates.Load("templates/complex_reward_view.json"));
    ASSERT_NE(bundle, nullptr);
    // An empty controller leaves the animator with no clip to play.
    bundle->GameObject().GetComponent<engine::animation::Animator>()->SetController(std::shared_ptr<const engine::animation::AnimatorController>());
    // Back in the pool, this view is the one the screen gets for the same template; the pointer
    // comparison below confirms it.
    bundle->Despawn();
    GrantBossBundle(0, 2);
    engine::log::Capture log;
    auto& screen = navigator->Push<game::ui::VictoryScreen>();
    screen.Initialize(0);
    ASSERT_FALSE(screen.ActiveRewardsViews().empty());
    EXPECT_EQ(screen.ActiveRewardsViews()[0], bundle);
    EXPECT_TRUE(log.Contains(engine::log::Level::Warning, "\"Effect\""));
    EXPECT_EQ(screen.ActiveRewardsViews().size(), 2u) << "the first piece leaves at once";
    // Without the 0.8 s clip the second piece leaves at 0.15 s and lands at 0.55 s, so 0.65 s is
    // enough. The list then holds the bundle and two pieces.
    RunSeconds(0.15 + 0.4 + 0.1);
    EXPECT_TRUE(screen.IsWaiting());
    EXPECT_EQ(screen.ActiveRewardsViews().size(), 3u);
}

// ---- keys ----

TEST_F(ResultScreensTest, SpaceOrEnterIsTheModalsOwnButtonAndNeverReachesTheReelsBeneath) {
    using engine::input::InputAction;
    int beneath = 0;
    // Counts the Spin presses that get past the screens. For other actions the left side is false,
    // so nothing is counted and the action is passed on.
    auto reels = actions.Subscribe(10, [&beneath](InputAction a) { return a == InputAction::Spin && ++beneath; });

    GrantBossBundle(0, 1);
    auto& victory = navigator->Push<game::ui::VictoryScreen>();
    victory.Initialize(0);
    // OK cannot be pressed yet, but the screen still has to swallow the key, or the reels under it
    // would spin.
    actions.Dispatch(InputAction::Spin);
    EXPECT_EQ(navigator->Current(), &victory) << "OK is off during the presentation";
    // The single piece lands at 0.8 + 0.4 = 1.2 s, so after 2 s OK is available.
    RunSeconds(2);
    actions.Dispatch(InputAction::Spin);
    EXPECT_EQ(navigator->Current(), nullptr);
    EXPECT_EQ(victoryClosed, 1);

    navigator->Push<game::ui::LooseScreen>();
    actions.Dispatch(InputAction::Spin);
    EXPECT_EQ(navigator->Current(), nullptr);
    EXPECT_EQ(looseClosed, 1);

    // An ad is started by its button only.
    auto& low = navigator->Push<game::ui::LowEnergyScreen>();
    actions.Dispatch(InputAction::Spin);
    EXPECT_EQ(navigator->Current(), &low);
    EXPECT_EQ(ads.shown, 0);
    // Covers the four presses so far: during the presentation, on the finished victory screen, on
    // the defeat screen and on the low-energy screen.
    EXPECT_EQ(beneath, 0);
    Click(ButtonOn(low, "Panel/ExitButton"));
    actions.Dispatch(InputAction::Spin);
    EXPECT_EQ(beneath, 1) << "with no screen up, the reels have the key again";
}

// ---- defeat ----

TEST_F(ResultScreensTest, TheDefeatScreenShowsTheConfiguredHintsAndClosesByItsButtonOrAtOnceUnattended) {
    auto& screen = navigator->Push<game::ui::LooseScreen>();
    // The views follow the config's order, so the loop below can compare them by index.
    ASSERT_EQ(screen.HintViews().size(), looseConfig.HintVariants().size());
    ASSERT_GE(screen.HintViews().size(), 3u);
    for (std::size_t i = 0; i < screen.HintViews().size(); ++i) {
        EXPECT_EQ(screen.HintViews()[i]->HintText(), looseConfig.HintVariants()[i].hintText);
        EXPECT_EQ(screen.HintViews()[i]->ScreenType(), looseConfig.HintVariants()[i].screenType);
    }
    // Long past the ten seconds after which the victory screen closes itself; this screen has no
    // such timer for a player.
    RunSeconds(30);
    EXPECT_EQ(navigator->Current(), &screen) << "a player closes it";
    Click(ButtonOn(screen, "Panel/OkButton"));
    EXPECT_EQ(navigator->Current(), nullptr);
    EXPECT_EQ(looseClosed, 1);

    autoClose.enabled = true;
    navigator->Push<game::ui::LooseScreen>();
    // Unattended, one frame is enough for the screen to close and send its signal.
    loop.Frame(1.0 / 60);
    EXPECT_EQ(navigator->Current(), nullptr);
    EXPECT_EQ(looseClosed, 2);
}

TEST_F(ResultScreensTest, AHintsGoClosesTheDefeatScreenOnceAndOpensItsTab) {
    navigator->Push<game::ui::BattleScreen>();
    auto& screen = navigator->Push<game::ui::LooseScreen>();
    game::ui::LooseScreenHintView* team = nullptr;
    for (auto* view : screen.HintViews())
        if (view->ScreenType() == game::ui::MainMenuButtonType::TeamTab) team = view;
    // The hint is found by the tab it leads to, not by its place in the config, so reordering the
    // hints does not break the test.
    ASSERT_NE(team, nullptr);
    Click(team->GoButton());
    Click(team->GoButton());
    // The first press has closed the screen; the second press on the hint and the one on OK must
    // neither send the signal again nor open the tab twice.
    Click(ButtonOn(screen, "Panel/OkButton"));
    EXPECT_EQ(looseClosed, 1);
    EXPECT_EQ(menuScreens.teamOpened, 1);
    EXPECT_EQ(menu.ActiveScreenType(), game::ui::MainMenuButtonType::TeamTab);

    // Shown again, each hint still acts once a press.
    auto& again = navigator->Push<game::ui::LooseScreen>();
    ASSERT_EQ(&again, &screen);
    // The hint pointer from the first showing can be used because the same pooled screen is shown
    // again. One more press gives one more closing and one more opening, so its handlers were not
    // attached twice.
    Click(team->GoButton());
    EXPECT_EQ(looseClosed, 2);
    EXPECT_EQ(menuScreens.teamOpened, 2);
}

// ---- low energy ----

TEST_F(ResultScreensTest, TheLowEnergyScreenOffersTheRewardedRefillAndSaysWhereThePlayerIs) {
    // The signal counts from one where the progress counts from zero: level 2 is sent as 3, and
    // stage 3 as wave 4.
    progress.SetLevel(2);
    progress.IncreaseStage(3);
    auto& screen = navigator->Push<game::ui::LowEnergyScreen>();
    EXPECT_EQ(screen.EnergyAmountText(), "+" + std::to_string(balance.GetRewardedRefillEnergyAmount()));
    // The signal marked as shown goes out during the push; no frame has run yet.
    ASSERT_EQ(noEnergy.size(), 1u);
    EXPECT_TRUE(noEnergy[0].show);
    EXPECT_EQ(noEnergy[0].level, 3);
    EXPECT_EQ(noEnergy[0].wave, 4);
    Click(ButtonOn(screen, "Panel/ExitButton"));
    EXPECT_EQ(navigator->Current(), nullptr);
    // Leaving by the button sends a second signal, marked as closed, and adds no energy.
    ASSERT_EQ(noEnergy.size(), 2u);
    EXPECT_TRUE(noEnergy[1].close);
    EXPECT_EQ(noEnergy[1].level, 3);
    EXPECT_TRUE(currencies.added.empty());
}

TEST_F(ResultScreensTest, ADoubleRefillPressShowsOneAdAndAWatchedAdAddsTheRefillOnce) {
    // The second round shows the pooled screen again: it must offer a new ad and still react once
    // to each press.
    for (int showing = 0; showing < 2; ++showing) {
        // A completed answer cannot be waited for anew, so the fake is reset. Assigning in place
        // keeps the object that the container was given.
        ads = {};
        currencies.added.clear();
        noEnergy.clear();
        auto& screen = navigator->Push<game::ui::LowEnergyScreen>();
        Click(ButtonOn(screen, "Panel/RefillButton"));
        Click(ButtonOn(screen, "Panel/RefillButton"));
        // While the ad is pending, the second refill press and the exit press are both ignored, so
        // the screen is still there when the answer arrives.
        Click(ButtonOn(screen, "Panel/ExitButton"));
        EXPECT_EQ(ads.shown, 1) << "showing " << showing;
        EXPECT_EQ(navigator->Current(), &screen) << "it waits for the ad";
        ads.answer.TrySetResult(true);
        EXPECT_EQ(navigator->Current(), nullptr);
        ASSERT_EQ(currencies.added.size(), 1u);
        EXPECT_EQ(currencies.added[0], std::make_pair(CurrencyType::Energy, balance.GetRewardedRefillEnergyAmount()));
        ASSERT_EQ(noEnergy.size(), 2u);
        // A refill reports itself as used and not as closed, which tells it apart from leaving by
        // the button.
        EXPECT_TRUE(noEnergy[1].use);
        EXPECT_FALSE(noEnergy[1].close);
    }
}

TEST_F(ResultScreensTest, ADeclinedAdAddsNothingAndTheScreenStillCloses) {
    auto& screen = navigator->Push<game::ui::LowEnergyScreen>();
    Click(ButtonOn(screen, "Panel/RefillButton"));
    // The answer false means that no reward was earned: no energy is added, yet the screen closes
    // and still reports the offer as used.
    ads.answer.TrySetResult(false);
    EXPECT_EQ(navigator->Current(), nullptr);
    EXPECT_TRUE(currencies.added.empty());
    ASSERT_EQ(noEnergy.size(), 2u);
    EXPECT_TRUE(noEnergy[1].use);
}

TEST_F(ResultScreensTest, TheLowEnergyScreenWaitsUnattendedUntilTheEnergyPaysASpin) {
    autoClose.enabled = true;
    autoClose.spinPrice = [] { return 3; };
    // With a spin price of 3, an energy of 2 is one short, so the screen has to stay for the 5 s
    // that follow.
    currencies.Set(CurrencyType::Energy, 2);
    auto& screen = navigator->Push<game::ui::LowEnergyScreen>();
    ASSERT_EQ(noEnergy.size(), 1u);
    EXPECT_TRUE(noEnergy[0].show);
    RunSeconds(5);
    EXPECT_EQ(navigator->Current(), &screen);
    // Exactly the price is enough: 3 against 3 closes the screen on the next frame.
    currencies.Set(CurrencyType::Energy, 3);
    loop.Frame(1.0 / 60);
    EXPECT_EQ(navigator->Current(), nullptr);
    ASSERT_EQ(noEnergy.size(), 2u);
    EXPECT_TRUE(noEnergy[1].close);

    // A player closes it by its button, whatever the balance.
    autoClose.enabled = false;
    // No energy at all, and the button still works because unattended mode is off.
    currencies.Set(CurrencyType::Energy, 0);
    auto& shownAgain = navigator->Push<game::ui::LowEnergyScreen>();
    Click(ButtonOn(shownAgain, "Panel/ExitButton"));
    EXPECT_EQ(navigator->Current(), nullptr);
    // Two signals from the first showing and two from this one, each time one on opening and one
    // on closing.
    EXPECT_EQ(noEnergy.size(), 4u);
}

}  // namespace


// The battle pushes its result screens and goes on when they close.
namespace {

// Adds a real battle manager with two fake sides to the result screens. The base constructor has
// finished before these members are built, so the navigator handed to the manager is already
// resolved.
class BattleResultScreensTest : public ResultScreensTest {
protected:
    BattleResultScreensTest() {
        // These are declared after the manager is constructed but before StartWave initializes it.
        bus.DeclareSignalOptional<game::signals::LevelSignal>();
        bus.DeclareSignalOptional<game::signals::NextStageSignal>();
        bus.DeclareSignalOptional<game::signals::PlayerTeamDefeatedSignal>();
        rage.Contract(progress, balance, nullptr);
    }
    void StartWave() {
        manager.Initialize();
        // The enemy team arrives after a configured delay; 0.05 s of slack carries the loop past
        // it.
        loop.RunSeconds(config.aiTeamSpawnDelay + 0.05);
    }

    game::battle::BossRage rage;
    game::battle::BattleConfig config;
    game::battle::BattleMovementConfig movementConfig;
    game::battle::BattleMovement movement{movementConfig};
    // Both fake sides are built on this one unit, which the world owns.
    game::battle::UnitView& unit = world.CreateObject("Unit").AddComponent<game::battle::UnitView>();
    test_flow::FakeSide player{unit};
    test_flow::FakeSide enemy{unit};
    game::battle::BattleManager manager{
        {config, balance, progress, currencies, rage, movement, bus, loop.Tasks(), nullptr, navigator}, player, enemy};
};

TEST_F(BattleResultScreensTest, ABeatenBossShowsItsLevelAndTheClosedScreenBringsTheNextTeam) {
    // Set before the battle starts, so that the wave counts as the boss's and winning it leads to
    // the victory screen.
    progress.SetIsBossStage(true);
    StartWave();
    enemy.KillAll();
    // The enemies are dead before the turn ends, so the manager finds the wave won and shows the
    // screen once victoryDelay has passed.
    player.EndTurn();
    RunSeconds(config.victoryDelay + 0.1);
    // The cast gives null both when no screen is up and when another kind of screen is on top; the
    // check below catches either.
    auto* victory = dynamic_cast<game::ui::VictoryScreen*>(navigator->Current());
    ASSERT_NE(victory, nullptr);
    EXPECT_EQ(victory->LevelCompletedText(), "LEVEL 1 COMPLETED");
    Click(ButtonOn(*victory, "Panel/OkButton"));
    // The player's side is restored within the click that closes the screen, before another frame
    // runs.
    EXPECT_EQ(player.restores, 1);
    RunSeconds(config.aiTeamSpawnDelay + 0.05);
    // The first team and the next one make two spawns, and the player has begun a second turn.
    EXPECT_EQ(enemy.spawns.size(), 2u);
    EXPECT_EQ(player.turns, 2);
}

TEST_F(BattleResultScreensTest, ALostWaveShowsTheDefeatScreenAndUnattendedTheWaveIsFoughtAgain) {
    autoClose.enabled = true;
    StartWave();
    player.KillAll();
    player.EndTurn();
    // The 0.1 s beyond the delay leaves room for the defeat screen to be pushed and to close
    // itself, which takes a frame.
    RunSeconds(config.defeatDelay + 0.1);
    EXPECT_EQ(looseClosed, 1) << "pushed, then closed by itself";
    EXPECT_EQ(navigator->Current(), nullptr);
    EXPECT_EQ(player.restores, 1);
    RunSeconds(config.aiTeamSpawnDelay + 0.05);
    // The second spawn is the same wave set up again after the defeat, with a fresh turn for the
    // player.
    EXPECT_EQ(enemy.spawns.size(), 2u);
    EXPECT_EQ(player.turns, 2);
}

}  // namespace
