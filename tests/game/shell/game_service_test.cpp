/*
 * Runs GameService against a real navigator, main loop and the shipped screen templates, with
 * scene loading faked and progress that nobody stores. The fixture writes the bootstrapped and
 * game start signals into the same call log the fake scene service uses for its loads, so tests
 * can compare the order and loop time of the steps. A test sets up the fake first, calls
 * Bootstrapped(), then runs frames until the start signal has been copied into started, or for a
 * fixed time when it must not come.
 */
#include "game/shell/game_service.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/log/log.h"
#include "engine/random/random.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/template_reader.h"
#include "engine/scene/world.h"
#include "engine/ui/tween.h"
#include "engine/window/front_end_components.h"
#include "game/persistence/data_containers_event.h"
#include "game/shell/loading_screen.h"
#include "game/shell/scene_installers.h"
#include "game/shell/signals/app_bootstrapped_signal.h"
#include "game/shell/signals/game_signals.h"
#include "game/ui/main_menu/menu_screens.h"
#include "libs/navigation/navigator_installer.h"
#include "shell_fakes.h"

using namespace game::shell;
using shell_test::CallLog;

namespace {

// The progress registers its data; nobody persists it here.
struct UnpersistedEvents : game::persistence::DataContainersEvent {
    UnpersistedEvents() {
        OnRegister().Add([](const std::string&, game::persistence::IDataContainer&) {});
        OnSave().Add([](const std::string&) {});
        OnUnregister().Add([](const std::string&) {});
    }
};

class GameServiceTest : public ::testing::Test {
protected:
    GameServiceTest() {
        // Both registrations come before the templates are loaded below, because the template
        // reader works with this registry.
        engine::window::RegisterFrontEndComponents(registry);
        RegisterShellComponents(registry);
        bus.DeclareSignalOptional<Services::Bootstrap::Signals::AppBootstrappedSignal>();
        bus.DeclareSignalOptional<Signals::GameStartSignal>();
        bus.Subscribe<Signals::GameStartSignal>([this](const Signals::GameStartSignal& s) {
            started = s;
            log.Add(loop, "game start");
        });
        world.Connect(loop);
        main.BindInstance(world);
        main.BindInstance(registry);
        main.BindInstance<engine::random::IGuidSource>(guids);
        main.BindInstance(tweens);
        screensRoot = &world.CreateObject("Screens").Transform();
        quillfern::navigation::InstallStackNavigator(
            main, "", *screensRoot,
            quillfern::navigation::StackNavigatorSettings{{{templates.Load("templates/loading_screen.json"),
                                                            templates.Load("templates/battle_screen.json")}}});
        // The navigator and its bindings are in place before Start(); it is resolved after.
        main.Start();
        navigator = &main.Resolve<quillfern::navigation::StackNavigator>();
        service = std::make_unique<GameService>(*navigator, scenes, progress, bus, loop, status);
        service->Initialize();
    }

    LoadingScreen* Loading() const { return dynamic_cast<LoadingScreen*>(navigator->Current()); }
    // Logs before firing, so whatever the handlers do during Fire() lands after "bootstrapped" in
    // the log.
    void Bootstrapped() {
        log.Add(loop, "bootstrapped");
        bus.Fire(Services::Bootstrap::Signals::AppBootstrappedSignal{});
    }

    engine::loop::MainLoop loop;
    engine::signals::SignalBus bus;
    CallLog log;
    engine::scene::ComponentRegistry registry;
    engine::scene::TemplateReader templates{REELBOUND_DATA_DIR, registry};
    engine::random::GuidSource guids{3};
    engine::ui::TweenRunner tweens{loop};
    UnpersistedEvents events;
    game::economy::GameProgressService progress{events};
    shell_test::FakeSceneService scenes{loop, log};
    StartupStatus status;
    std::optional<Signals::GameStartSignal> started;
    engine::di::Container main{"Main"};
    quillfern::navigation::StackNavigator* navigator = nullptr;
    engine::scene::Transform* screensRoot = nullptr;
    std::unique_ptr<GameService> service;
    // Declared last, so destroyed first: its scene objects go while the loop, registry, tweens and
    // container above still exist.
    engine::scene::World world;
};

}  // namespace

TEST_F(GameServiceTest, TheLoadingScreenCoversTheBattleLoadForAtLeastOneSecond) {
    // Moves the clock off zero, so the times below have to be measured from t0.
    loop.RunSeconds(0.5);
    Bootstrapped();
    const double t0 = loop.Time().time;
    ASSERT_NE(Loading(), nullptr);  // shown at once, before the battle load starts
    EXPECT_EQ(log.calls, (std::vector<std::string>{"bootstrapped", "load Battle additive"}));

    loop.RunUntil([&] { return started.has_value(); }, 1000);
    ASSERT_TRUE(started.has_value());
    EXPECT_EQ(started->level, 1);
    EXPECT_EQ(started->wave, 1);
    // The battle loaded within frames, yet the loading screen stayed for 1000 ms.
    EXPECT_LT(log.TimeOf("loaded Battle") - t0, 0.1);
    EXPECT_GE(log.TimeOf("game start") - t0, 1.0);
    // Two 60 Hz frames of slack: the start must come before about 1.033 s.
    EXPECT_LT(log.TimeOf("game start") - t0, 1.0 + 2.0 / 60);
    EXPECT_EQ(navigator->Count(), 0u);

    // It fades out on unscaled time, then goes back to its pool.
    LoadingScreen* screen = dynamic_cast<LoadingScreen*>(screensRoot->GetChild(0).GameObject().GetComponent<LoadingScreen>());
    ASSERT_NE(screen, nullptr);
    // Already off the stack, but still active, since no frame of the fade has run yet.
    EXPECT_TRUE(screen->GameObject().ActiveSelf());
    // With scaled time stopped, a fade that counted it would never reach alpha 0.
    loop.SetTimeScale(0);
    loop.RunSeconds(LoadingScreen::ANIMATION_DURATION + 0.05);
    EXPECT_FLOAT_EQ(screen->Group()->Alpha(), 0.0f);
    EXPECT_FALSE(screen->GameObject().ActiveSelf());
}

TEST_F(GameServiceTest, ASlowBattleLoadStartsTheGameWhenItIsDone) {
    // 150 frames at 60 Hz are 2.5 s, well past the one-second minimum, so the load decides the
    // start. The bootstrap comes at time 0, and the 2.4 below leaves six frames of slack.
    scenes.loadFrames = 150;
    Bootstrapped();
    loop.RunUntil([&] { return started.has_value(); }, 1000);
    EXPECT_GE(log.TimeOf("game start"), log.TimeOf("loaded Battle"));
    EXPECT_GE(log.TimeOf("game start"), 2.4);
}

TEST_F(GameServiceTest, AFailedBattleLoadFiresNoGameStartAndIsReported) {
    scenes.failLoads = true;
    engine::log::Capture capture;
    Bootstrapped();
    // Longer than the loading screen's minimum second, so a missing start is not merely a late
    // one.
    loop.RunSeconds(3);
    EXPECT_FALSE(started.has_value());
    ASSERT_TRUE(status.Failure().has_value());
    EXPECT_EQ(*status.Failure(), "Game start: scene file is broken");
    EXPECT_TRUE(capture.Contains(engine::log::Level::Error, "scene file is broken"));
}

// Whichever frame the menu wakes in, its battle tab opens the battle screen only once the loading
// screen is off the stack: a reset to the battle screen under the loading screen would leave the
// game service popping the battle screen instead.
TEST_F(GameServiceTest, TheMenuOpensTheBattleScreenOnceTheLoadingScreenIsGone) {
    game::ui::NavigatorMainMenuScreens screens(*navigator);
    struct Case {
        const char* name;
        bool menuWakesAfterBootstrap;
    };
    for (const Case c : {Case{"menu first", false}, Case{"loading first", true}}) {
        SCOPED_TRACE(c.name);
        game::ui::MainMenuScreen menu(screens);
        // Without this the second pass would see the first pass's signal and stop waiting at once.
        started.reset();
        // The assignment destroys the previous service before Initialize() runs on the new one.
        service = std::make_unique<GameService>(*navigator, scenes, progress, bus, loop, status, &menu);
        service->Initialize();
        if (!c.menuWakesAfterBootstrap) menu.Setup({}, {});
        // In the "menu first" pass the menu is already set up here, yet it has not opened its
        // battle screen.
        EXPECT_EQ(navigator->Count(), 0u);
        Bootstrapped();
        if (c.menuWakesAfterBootstrap) menu.Setup({}, {});
        ASSERT_NE(Loading(), nullptr);
        EXPECT_EQ(navigator->Count(), 1u);

        loop.RunUntil([&] { return started.has_value(); }, 1000);
        ASSERT_TRUE(started.has_value());
        EXPECT_EQ(navigator->Count(), 1u);
        EXPECT_NE(dynamic_cast<game::ui::BattleScreen*>(navigator->Current()), nullptr);
        EXPECT_FALSE(menu.ScreensHeld());
        // Leaves the battle screen alone on the stack, then pops it, because the next pass expects
        // to begin with an empty stack.
        navigator->ResetTo<game::ui::BattleScreen>();
        navigator->Pop();
        loop.RunSeconds(0.5);
    }
}
