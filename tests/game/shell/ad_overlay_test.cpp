#include "game/shell/ad_overlay.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/log/log.h"
#include "engine/loop/loop_wall_clock.h"
#include "engine/loop/main_loop.h"
#include "engine/render/image.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/window/front_end.h"
#include "engine/window/front_end_components.h"
#include "game/services/ads_config.h"
#include "game/services/ads_service.h"
#include "game/services/app_lovin_ads_adapter.h"
#include "game/services/i_analytics_service.h"
#include "game/shell/scene_installers.h"

using namespace game::shell;
namespace services = game::services;

namespace {

// Its bootstrap is complete from the start, so the ad path does not wait for analytics.
class SilentAnalytics final : public services::IAnalyticsService {
public:
    engine::tasks::Task<void> Bootstrap() override { return engine::tasks::CompletedTask(); }
    void TrackEvent(const std::string&, const std::string&, Value, Value) override {}
};

// Answers each key with the same zero variant, so no test depends on a remote setting.
class NoRemoteConfig final : public services::IRemoteConfigService {
public:
    engine::tasks::Task<void> Bootstrap() override { return engine::tasks::CompletedTask(); }
    orvane_sdk::ParameterVariant GetValue(std::string_view) const override { return orvane_sdk::ParameterVariant(0); }
};

// The shipped overlay over a full-screen button (what a navigator's screen would be), on a
// headless front end so that pointers are routed through the drawn canvases as in the game; the
// whole ad path from the service down to the mediation stand-in, on virtual time.
class AdOverlayTest : public ::testing::Test {
protected:
    // The order matters: both sets of components are registered and the container is bound and
    // started before the overlay is spawned from them. The constructor ends only when a rewarded
    // ad has loaded, so a test can show one straight away.
    AdOverlayTest() {
        world.Connect(loop);
        engine::window::FrontEndOptions options;
        options.headless = true;
        options.audio = false;
        options.dataRoot = REELBOUND_DATA_DIR;
        front = std::make_unique<engine::window::FrontEnd>(options, loop, world);
        engine::window::RegisterFrontEndComponents(registry);
        RegisterShellComponents(registry);
        // The same object the adapter is built on, which is how the overlay learns of ads started
        // through the service.
        project.BindInstance(sdk);
        project.BindInstance(front->Text());
        project.BindInstance(front->Actions());
        project.Start();

        // Stretched over the whole canvas, so a click in the middle hits this button unless
        // something above takes it.
        auto& below = world.CreateObject("Below");
        below.AddComponent<engine::ui::Canvas>().sortingOrder = 10;
        below.AddComponent<engine::ui::RectTransform>().layout = engine::ui::LayoutRect::Stretch();
        below.AddComponent<engine::render::Image>();
        // The connection is kept in a member because the handler has to stay connected for the
        // whole test; it counts into the fixture through `this`.
        belowClicks = below.AddComponent<engine::ui::Button>().OnClick().Connect([this] { ++clicksBelow; });

        overlay = &SpawnAdOverlay(world, registry, templates, project);
        bootstrap.Run(ads.Bootstrap());
        EXPECT_TRUE(loop.RunUntil([&] { return ads.IsRewardedAvailable(); }, 600));
    }

    // A click is a press and a release of one pointer at the same point, without a frame between
    // them.
    void Click(engine::ui::Vec2 at) {
        front->Pointers().Down(0, engine::ui::PointerButton::Left, at, at);
        front->Pointers().Up(0, at, at);
    }
    engine::ui::Vec2 Middle() const { return front->Scaler().CanvasRect().Center(); }
    // Taken from the rectangle as drawn, so the overlay has to be on screen first; the test
    // asserts that before it clicks.
    engine::ui::Vec2 CloseButtonCenter() const {
        return overlay->CloseButton()->GameObject().GetComponent<engine::ui::RectTransform>()->DrawnRect().Center();
    }

    // Later members are built from earlier ones: the clock, the SDK and the adapter all need the
    // loop. The scope for the bootstrap comes last and so is destroyed first, while the services
    // its task uses still exist.
    engine::loop::MainLoop loop;
    engine::loop::LoopWallClock clock{loop, 1'767'225'600'000};
    engine::scene::World world;
    std::unique_ptr<engine::window::FrontEnd> front;
    engine::scene::ComponentRegistry registry;
    engine::scene::TemplateReader templates{REELBOUND_DATA_DIR, registry};
    services::MaxSdkStandIn sdk{loop.Tasks()};
    SilentAnalytics analytics;
    NoRemoteConfig remote;
    services::AdsConfig config{"sdk-key", {"rewarded-unit", "inter-unit", "banner-unit"}};
    services::AppLovinAdsAdapter adapter{config, analytics, sdk, loop};
    services::AdsService ads{adapter, remote, clock};
    engine::di::Container project;
    // Points to the overlay spawned in the constructor; the fixture does not delete it.
    AdOverlay* overlay = nullptr;
    int clicksBelow = 0;
    engine::signals::Connection belowClicks;
    engine::tasks::TaskScope bootstrap;
};

// Wraps a show in a task without a result, so a `TaskScope` can run it. Until the show ends the
// optional is empty, which keeps "still playing" apart from "no reward". The optional must outlive
// the task, so the tests declare it before the scope.
engine::tasks::Task<void> Await(engine::tasks::Task<bool> show, std::optional<bool>* result) {
    *result = co_await std::move(show);
}

}  // namespace

TEST_F(AdOverlayTest, ARewardedAdWatchedToTheEndShowsTheCountdownThenPaysAndFrees) {
    // One frame first, because clicks are routed through canvases that have been drawn.
    loop.StepFrame();
    EXPECT_FALSE(overlay->Shown());
    Click(Middle());
    EXPECT_EQ(clicksBelow, 1);  // nothing of the overlay is in the way while no ad plays

    // Twice: the one overlay serves every ad of the run.
    for (int show = 0; show < 2; ++show) {
        SCOPED_TRACE(show);
        // The second round has to wait for another ad to load after the first was used up.
        ASSERT_TRUE(loop.RunUntil([&] { return ads.IsRewardedAvailable(); }, 600));
        std::optional<bool> result;
        engine::tasks::TaskScope waits;
        waits.Run(Await(ads.TryShowRewarded(), &result));
        loop.StepFrame();
        EXPECT_TRUE(overlay->Shown());
        EXPECT_EQ(overlay->NetworkText(), "StandInNetwork");
        EXPECT_EQ(overlay->CountdownText(), "5 s");
        loop.RunSeconds(2);
        EXPECT_EQ(overlay->CountdownText(), "3 s");
        Click(Middle());
        // In round 0 the counter stays at 1 during the ad and becomes 2 after it; in round 1 it
        // stays at 2 and becomes 3.
        EXPECT_EQ(clicksBelow, 1 + show);  // the backdrop takes it
        // With the 2 s above this passes the ad's 5 s, and the extra tenth keeps the check clear
        // of the exact end.
        loop.RunSeconds(3.1);
        EXPECT_FALSE(overlay->Shown());
        EXPECT_EQ(result, std::optional<bool>(true));
        Click(Middle());
        EXPECT_EQ(clicksBelow, 2 + show);
    }
}

TEST_F(AdOverlayTest, TheCloseButtonEndsTheAdEarlyWithoutAReward) {
    engine::log::Capture log;
    std::optional<bool> result;
    engine::tasks::TaskScope waits;
    waits.Run(Await(ads.TryShowRewarded(), &result));
    // One second into a 5 s ad, which is where the 4.0 s in the log line below come from.
    loop.RunSeconds(1);
    ASSERT_TRUE(overlay->Shown());
    Click(CloseButtonCenter());
    // No frame is run after the click, so closing has to stop the ad, settle the result and hide
    // the overlay at once.
    EXPECT_FALSE(sdk.IsShowing());
    EXPECT_EQ(result, std::optional<bool>(false));
    EXPECT_FALSE(overlay->Shown());
    EXPECT_EQ(clicksBelow, 0);  // the close is the overlay's, not the screen's below
    EXPECT_TRUE(log.Contains(engine::log::Level::Info, "Ad closed by the player with 4.0 s left"));
    // The video's own end, later, pays nothing for the closed show.
    loop.RunSeconds(5);
    EXPECT_EQ(result, std::optional<bool>(false));
}

TEST_F(AdOverlayTest, KeysDoNotReachTheButtonsBelowWhileShown) {
    using engine::input::InputAction;
    loop.StepFrame();
    std::optional<bool> result;
    engine::tasks::TaskScope waits;
    waits.Run(Await(ads.TryShowRewarded(), &result));
    loop.RunSeconds(1);
    ASSERT_TRUE(overlay->Shown());
    // `Dispatch` returning true means that the action was taken. Together with the empty focus and
    // the unchanged counter, this shows that the overlay swallowed it and the button below did not
    // get it.
    for (InputAction action : {InputAction::FocusNext, InputAction::Spin, InputAction::Back})
        EXPECT_TRUE(front->Actions().Dispatch(action)) << engine::input::ActionName(action);
    EXPECT_EQ(front->Focus().Focused(), nullptr);
    EXPECT_EQ(clicksBelow, 0);
    EXPECT_TRUE(sdk.IsShowing());  // Back is no close: only the button closes an ad
    loop.RunSeconds(4.1);
    ASSERT_EQ(result, std::optional<bool>(true));
    // Gone with the ad: the focus reaches the screen below again.
    front->Actions().Dispatch(InputAction::FocusNext);
    // Acts on the button that `FocusNext` has just focused, which raises the counter to 1.
    front->Actions().Dispatch(InputAction::Spin);
    EXPECT_EQ(clicksBelow, 1);
}

// Loads and shows the ad directly on the SDK, past the ads service, so there is no reward to wait
// for. The overlay has to follow the SDK alone.
TEST_F(AdOverlayTest, AnInterstitialIsCoveredTheSameWay) {
    sdk.LoadInterstitial("inter-unit");
    ASSERT_TRUE(loop.RunUntil([&] { return sdk.IsInterstitialReady("inter-unit"); }, 600));
    sdk.ShowInterstitial("inter-unit");
    loop.StepFrame();
    EXPECT_TRUE(overlay->Shown());
    Click(Middle());
    EXPECT_EQ(clicksBelow, 0);
    // After the full 5 s the overlay leaves by itself, and the same click that was blocked before
    // reaches the button.
    loop.RunSeconds(5.1);
    EXPECT_FALSE(overlay->Shown());
    Click(Middle());
    EXPECT_EQ(clicksBelow, 1);
}
