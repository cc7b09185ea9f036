/*
 * Plays whole start-ups of the bootstrap service against fakes that write into one shared, timed
 * call log. Initialize sets off a sequence that advances as the loop runs: it calls app state,
 * analytics, remote config and ads in that order, loads Main, and fires the bootstrapped signal
 * once the splash minimum has passed. On a first launch the privacy notice must be closed before
 * Main is loaded. A failing app state or Main load ends the sequence and is kept in the status;
 * trouble in the SDK, analytics, remote config or ads is logged and passed over.
 */
#include "game/shell/bootstrap_service.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "engine/assets/asset_system.h"
#include "engine/log/log.h"
#include "engine/net/fake_web_client.h"
#include "engine/platform/fake_url_opener.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/world.h"
#include "engine/storage/preferences.h"
#include "engine/tasks/completion_source.h"
#include "engine/window/front_end_components.h"
#include "game/shell/app_session_service.h"
#include "game/shell/privacy_notice_screen.h"
#include "game/shell/scene_installers.h"
#include "game/shell/signals/app_bootstrapped_signal.h"
#include "game/shell/signals/app_state_signals.h"
#include "libs/sdk/device_props.h"
#include "libs/sdk/sdk_runtime.h"
#include "libs/sdk/storage.h"
#include "shell_fakes.h"

using namespace game::shell;
using shell_test::CallLog;

namespace {

// Members are public because the arrange functions in the case tables receive a reference to this
// base class; from inside a derived test class, protected members could not be reached through it.
class BootstrapServiceTest : public ::testing::Test {
public:
    BootstrapServiceTest() {
        engine::window::RegisterFrontEndComponents(registry);
        RegisterShellComponents(registry);
        bus.DeclareSignalOptional<Services::Bootstrap::Signals::AppBootstrappedSignal>();
        bus.DeclareSignalOptional<Services::AppState::Signals::AppQuitSignal>();
        // The signal goes into the same log as the fakes' calls, so one list shows whether it came
        // after them and at what time.
        bus.Subscribe<Services::Bootstrap::Signals::AppBootstrappedSignal>([this] { log.Add(loop, "bootstrapped"); });
        project.BindInstance<engine::platform::IUrlOpener>(urls);
        project.Start();
        world.Connect(loop);
    }

    // Builds the service and starts the sequence; the caller then runs the loop. The SDK object is
    // taken from the optional at this moment, so a test that replaces it must do so before calling
    // Make.
    BootstrapService& Make() {
        service = std::make_unique<BootstrapService>(scenes, session, appState, remoteConfig, analytics, ads,
                                                     analyticsConfig, bus, privacyConfig, *orvane, loop, assets,
                                                     project, status);
        service->Initialize();
        return *service;
    }
    // Looks through the scenes of the world for the notice; nullptr means it has not been created
    // yet or has already been destroyed.
    PrivacyNoticeScreen* Notice() const {
        for (auto* scene : world.Scenes())
            if (auto* notice = scene->FindComponent<PrivacyNoticeScreen>()) return notice;
        return nullptr;
    }
    // TimeOf gives -1 for a name that was not logged, and time starts at zero, so zero or more
    // means that the signal was heard.
    bool Bootstrapped() const { return log.TimeOf("bootstrapped") >= 0; }

    engine::loop::MainLoop loop;
    engine::signals::SignalBus bus;
    CallLog log;
    engine::storage::MemoryPreferences preferences;
    engine::loop::ManualWallClock clock;
    engine::platform::FakeUrlOpener urls;
    engine::scene::ComponentRegistry registry;
    engine::di::Container project;
    shell_test::FakeSceneService scenes{loop, log};
    shell_test::FakeAppStateService appState{loop, log};
    AppSessionService session{bus, preferences, clock};
    shell_test::FakeRemoteConfigService remoteConfig{loop, log};
    shell_test::FakeAnalyticsService analytics{loop, log};
    shell_test::FakeAdsService ads{loop, log};
    // The two key sets differ in their first value, so the token that the SDK ends up with tells
    // which set was chosen.
    game::services::AnalyticsConfig analyticsConfig{{"orvane-token", "a", "b", "c"}, {"ios-token", "a", "b", "c"}};
    PrivacyNoticeConfig privacyConfig{"https://reelbound.example/terms", "https://reelbound.example/privacy",
                                      "templates/privacy_notice_screen.json"};
    engine::net::FakeWebClient web{loop};
    orvane_sdk::SdkSettings sdkSettings;
    orvane_sdk::Storage sdkStorage{preferences};
    orvane_sdk::SdkRuntime sdkRuntime{loop, web, clock, sdkSettings};
    engine::platform::DeviceInfo device;
    // Optional so that a test can destroy the SDK object and build a new one in its place.
    std::optional<orvane_sdk::Orvane> orvane{std::in_place, sdkStorage, sdkRuntime, device};
    StartupStatus status;
    engine::scene::World world;
    engine::assets::AssetSystem assets{loop, world, registry, REELBOUND_DATA_DIR};
    // Declared last and so destroyed first, before the services and the SDK it was built with.
    std::unique_ptr<BootstrapService> service;
};

}  // namespace

TEST_F(BootstrapServiceTest, ALaterLaunchSkipsTheNoticeAndStillWaitsTheSplashMinimum) {
    // A stored 4 makes this the fifth launch. The notice belongs to launch 1, so the sequence runs
    // through without a player.
    preferences.SetInt("APP_SESSION/NUMBER", 4);
    Make();
    loop.RunUntil([&] { return Bootstrapped(); }, 1000);
    ASSERT_TRUE(Bootstrapped());
    EXPECT_EQ(session.GetSessionNumber(), 5);
    EXPECT_EQ(Notice(), nullptr);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"app state", "analytics", "remote config", "ads", "load Main single",
                                                   "loaded Main", "bootstrapped"}));
    // Everything else finished within a few frames; the signal waits for 3000 ms of game time.
    EXPECT_LT(log.TimeOf("loaded Main"), 0.2);
    EXPECT_GE(log.TimeOf("bootstrapped"), 3.0);
    // At most two frames late: 3.0 + 2 / 60 is about 3.033 seconds.
    EXPECT_LT(log.TimeOf("bootstrapped"), 3.0 + 2.0 / 60);
    EXPECT_EQ(loop.TargetFrameRate(), 60);
    EXPECT_TRUE(orvane->IsInitialized());
    EXPECT_EQ(orvane->Token(), "orvane-token");  // the Android key set
    EXPECT_EQ(status.Failure(), std::nullopt);
}

TEST_F(BootstrapServiceTest, TheFirstLaunchLoadsMainOnlyAfterTheNoticeIsClosed) {
    Make();
    // Waits for the config as well as for the screen, since the notice can be found before it has
    // been given its settings.
    loop.RunUntil([&] { return Notice() != nullptr && Notice()->Config() != nullptr; }, 100);
    PrivacyNoticeScreen* notice = Notice();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(session.GetSessionNumber(), 1);
    EXPECT_NE(notice->NoticeText().find("<link=https://reelbound.example/privacy>"), std::string::npos);

    // Well past the 3-second splash minimum, so it is the open notice that holds the sequence
    // back.
    loop.RunSeconds(10);
    EXPECT_EQ(log.TimeOf("load Main single"), -1);  // still waiting for the player
    EXPECT_FALSE(Bootstrapped());

    const double closedAt = loop.Time().time;
    notice->ExitButton()->OnClick().Invoke();
    // Clicked again before another frame runs, while the notice still exists.
    notice->ExitButton()->OnClick().Invoke();  // only the first close counts
    // A hundred frames are enough because the splash minimum ran out while the notice was open.
    loop.RunUntil([&] { return Bootstrapped(); }, 100);
    EXPECT_GE(log.TimeOf("load Main single"), closedAt);
    EXPECT_TRUE(Bootstrapped());
    EXPECT_EQ(Notice(), nullptr);  // the notice destroyed itself
}

TEST_F(BootstrapServiceTest, AFailingStepEndsTheSequenceAndIsReported) {
    struct Case {
        const char* name;
        // Puts one fault into the fixture; calls then lists what the log must hold up to and
        // including the step that fails.
        std::function<void(BootstrapServiceTest&)> arrange;
        std::vector<std::string> calls;
    };
    for (const Case& c : std::vector<Case>{
             {"app state", [](BootstrapServiceTest& t) { t.appState.fail = true; }, {"app state"}},
             {"main scene", [](BootstrapServiceTest& t) { t.scenes.failLoads = true; },
              {"app state", "analytics", "remote config", "ads", "load Main single"}},
         }) {
        // Both cases share one fixture, so the log, the status and the faults of the previous
        // round are cleared before the next fault is set.
        log = {};
        status = {};
        appState.fail = false;
        scenes.failLoads = false;
        // Set anew in each round to a later launch, so that no notice stops the sequence before
        // the failing step.
        preferences.SetInt("APP_SESSION/NUMBER", 2);
        c.arrange(*this);
        engine::log::Capture capture;
        Make();
        // Longer than the splash minimum, so a signal that is still missing was not merely
        // delayed.
        loop.RunSeconds(5);
        EXPECT_EQ(log.calls, c.calls) << c.name;
        EXPECT_FALSE(Bootstrapped()) << c.name;
        ASSERT_TRUE(status.Failure().has_value()) << c.name;
        // A search backwards from position 0 can match only at the very start, so this tests for a
        // prefix.
        EXPECT_EQ(status.Failure()->rfind("Bootstrap: ", 0), 0u) << *status.Failure();
        EXPECT_TRUE(capture.Contains(engine::log::Level::Error, "Unhandled exception")) << c.name;
        // The sequence has to end through its exception; a task thrown away while still waiting
        // would leave this other line in the log.
        EXPECT_FALSE(capture.Contains("destroyed before it finished")) << c.name;
        service.reset();
    }
}

// The SDK and the remote config belong to the maker's libraries: whether they throw or never
// finish, start-up logs it and goes on to the Main scene and the signal.
TEST_F(BootstrapServiceTest, TheSdkAndRemoteConfigStepsNeverHoldStartUp) {
    using Mode = shell_test::FakeRemoteConfigService::Mode;
    struct Case {
        const char* name;
        std::function<void(BootstrapServiceTest&)> arrange;
        const char* logged;
        // Whether the SDK should count as initialized afterwards: a fault in the remote config
        // must not undo the SDK's own success.
        bool sdkInitialized;
    };
    for (const Case& c : std::vector<Case>{
             {"the SDK throws",
              [](BootstrapServiceTest& t) {
                  // An int is thrown on purpose: it has no message and is not a std::exception, so
                  // start-up must catch other types too. The expected line therefore ends at
                  // "failed", while the remote config's line goes on with its reason.
                  t.orvane->DeviceProps().DeviceIds().SetAdvertisingIdReader([]() -> std::string { throw 42; });
              },
              "Start-up: SDK failed", false},
             {"the SDK hangs",
              [](BootstrapServiceTest& t) {
                  // A geo lookup without a time-out, never answered.
                  t.sdkSettings.geoLookupUrl = "https://geo.test/json";
                  t.sdkSettings.requestTimeout = std::chrono::milliseconds(0);
                  t.web.EnqueueSilence();
                  // Builds the SDK object anew after the settings were changed, and before Make
                  // hands it to the service.
                  t.orvane.emplace(t.sdkStorage, t.sdkRuntime, t.device);
              },
              "Start-up: SDK has not finished after 11000 ms", false},
             {"the remote config throws", [](BootstrapServiceTest& t) { t.remoteConfig.mode = Mode::Throw; },
              "Start-up: Remote config failed: remote config exploded", true},
             {"the remote config hangs", [](BootstrapServiceTest& t) { t.remoteConfig.mode = Mode::Hang; },
              "Start-up: Remote config has not finished after 11000 ms", true},
         }) {
        SCOPED_TRACE(c.name);
        log = {};
        status = {};
        // Back to normal before arrange, or the fault of the previous remote config case would
        // carry over.
        remoteConfig.mode = Mode::Finish;
        preferences.SetInt("APP_SESSION/NUMBER", 2);
        c.arrange(*this);
        engine::log::Capture capture;
        Make();
        // 1800 frames, or 30 seconds at sixty a second, which leaves room for the 11-second limit
        // on a hanging step.
        loop.RunUntil([&] { return Bootstrapped(); }, 60 * 30);
        EXPECT_TRUE(Bootstrapped());
        // The same list as in a healthy start: the fault costs time at most, and no later step is
        // skipped or moved.
        EXPECT_EQ(log.calls, (std::vector<std::string>{"app state", "analytics", "remote config", "ads",
                                                       "load Main single", "loaded Main", "bootstrapped"}));
        EXPECT_EQ(status.Failure(), std::nullopt);
        EXPECT_TRUE(capture.Contains(engine::log::Level::Error, c.logged));
        EXPECT_EQ(orvane->IsInitialized(), c.sdkInitialized);
        // Has effect only in the cases where the SDK should succeed; a hanging one may rightly
        // still be in progress.
        EXPECT_FALSE(orvane->IsInitializationInProgress() && c.sdkInitialized);
        // The service goes first because it was built with the SDK object that emplace destroys on
        // the next line.
        service.reset();
        orvane.emplace(sdkStorage, sdkRuntime, device);
        sdkSettings = {};
    }
}

namespace {

// Stands in for analytics with a Bootstrap that either waits on a source that nothing completes or
// throws. The co_await makes it a coroutine in both modes, so the exception passes through the
// task's promise instead of being a plain throw from a function.
class FailingAnalytics final : public game::services::IAnalyticsService {
public:
    explicit FailingAnalytics(bool hang) : _hang(hang) {}
    engine::tasks::Task<void> Bootstrap() override {
        if (_hang) co_await _never;
        throw std::runtime_error("analytics broke");
    }
    void TrackEvent(const std::string&, const std::string&, Value, Value) override {}

private:
    bool _hang;
    engine::tasks::CompletionSource<> _never;
};

// Fails in the same two ways as FailingAnalytics but with its own message, so the log shows which
// service a line is about.
class FailingAds final : public game::services::IAdsService {
public:
    explicit FailingAds(bool hang) : _hang(hang) {}
    bool IsAdsEnabled() const override { return true; }
    bool IsInterstitialAvailable() const override { return false; }
    bool IsRewardedAvailable() const override { return false; }
    engine::tasks::Task<void> Bootstrap() override {
        if (_hang) co_await _never;
        throw std::runtime_error("ads broke");
    }
    engine::tasks::Task<bool> TryShowInterstitial() override { return engine::tasks::FromResult(false); }
    engine::tasks::Task<bool> TryShowRewarded() override { return engine::tasks::FromResult(false); }
    void SetAdsEnabled(bool) override {}

private:
    bool _hang;
    engine::tasks::CompletionSource<> _never;
};

}  // namespace

TEST_F(BootstrapServiceTest, AnalyticsOrAdsThatThrowOrHangStillLetTheGameStart) {
    // Each case lets one service throw while the other hangs, then the roles change, so both kinds
    // of trouble meet in one start-up.
    struct Case {
        bool analyticsHangs;
        bool adsHang;
        const char* analyticsLine;
        const char* adsLine;
    };
    // The ads line includes the 5000 ms limit; the analytics line stops before the number, so it
    // matches whatever limit is reported.
    const Case cases[] = {
        {false, true, "Start-up: Analytics failed: analytics broke", "Start-up: Ads has not finished after 5000 ms"},
        {true, false, "Start-up: Analytics has not finished after", "Start-up: Ads failed: ads broke"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.analyticsLine);
        preferences.SetInt("APP_SESSION/NUMBER", 4);
        log.calls.clear();
        FailingAnalytics failingAnalytics(c.analyticsHangs);
        FailingAds failingAds(c.adsHang);
        engine::log::Capture lines;
        // Built here rather than with Make, because Make passes the fixture's working fakes for
        // analytics and ads.
        auto bootstrap = std::make_unique<BootstrapService>(scenes, session, appState, remoteConfig, failingAnalytics,
                                                            failingAds, analyticsConfig, bus, privacyConfig, *orvane,
                                                            loop, assets, project, status);
        bootstrap->Initialize();
        // Taken after Initialize, so the wait below needs an entry logged while the loop runs and
        // can't be met by one already there.
        const std::size_t before = log.calls.size();
        // Up to 3600 frames, a minute at sixty a second, to outlast the limit on the hanging
        // service.
        loop.RunUntil([&] { return log.calls.size() > before && log.calls.back() == "bootstrapped"; }, 60 * 60);
        ASSERT_FALSE(log.calls.empty());
        // The two failing services don't write to the log, so the check is on the last entry and
        // not on the full list of calls.
        EXPECT_EQ(log.calls.back(), "bootstrapped");
        EXPECT_TRUE(lines.Contains(engine::log::Level::Error, c.analyticsLine));
        EXPECT_TRUE(lines.Contains(engine::log::Level::Error, c.adsLine));
        // Ended while the failing services still exist, since one of their tasks is still waiting
        // on a source inside them.
        bootstrap.reset();
    }
}
