#include <gtest/gtest.h>

#include "engine/loop/main_loop.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/signals/signal_bus.h"
#include "game/shell/signals/app_bootstrapped_signal.h"
#include "game/shell/splash_screen.h"

using Services::Bootstrap::Signals::AppBootstrappedSignal;

// The splash must outlive the Bootstrap scene (Main replaces it long before start-up ends) and
// leave exactly when start-up is done, or the window goes blank for seconds.
TEST(SplashScreen, SurvivesSceneChangesAndLeavesWhenBootstrapped) {
    engine::loop::MainLoop loop;
    engine::scene::World world;
    world.Connect(loop);
    engine::signals::SignalBus bus;
    bus.DeclareSignalOptional<AppBootstrappedSignal>();

    auto& bootstrap = world.CreateScene("Bootstrap");
    auto& object = world.CreateObject("Splash", bootstrap);
    auto& splash = object.AddComponent<game::shell::SplashScreen>();
    splash.Construct(bus, world);
    engine::scene::Ref<engine::scene::SceneObject> alive(&object);

    world.CloseScene(bootstrap);
    loop.RunFrames(3);
    ASSERT_TRUE(alive);
    EXPECT_EQ(&alive->GetScene(), &world.PersistentScene());

    bus.Fire(AppBootstrappedSignal{});
    EXPECT_TRUE(alive) << "goes at the end of the frame, after the loading screen is pushed";
    loop.StepFrame();
    EXPECT_FALSE(alive);
    EXPECT_EQ(bus.SubscriberCount<AppBootstrappedSignal>(), 0u);
}
