#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "ads_test_support.h"
#include "engine/log/log.h"
#include "engine/loop/loop_wall_clock.h"
#include "engine/loop/main_loop.h"
#include "game/services/ads_config.h"
#include "game/services/ads_service.h"
#include "game/services/app_lovin_ads_adapter.h"
#include "game/services/max_sdk_stand_in.h"
#include "support/temp_dir.h"

namespace game::services {
namespace {

using testing::RecordingAnalyticsService;

// Answers any key with the one delay it was built with. Without a delay, GetLongValue hands back
// the caller's fallback, while GetValue gives 0.
class FixedRemoteConfig final : public IRemoteConfigService {
public:
    explicit FixedRemoteConfig(std::optional<std::int64_t> delay) : _delay(delay) {}
    engine::tasks::Task<void> Bootstrap() override { return engine::tasks::CompletedTask(); }
    std::int64_t GetLongValue(std::string_view, std::int64_t fallback) const override {
        return _delay.value_or(fallback);
    }
    orvane_sdk::ParameterVariant GetValue(std::string_view) const override {
        return orvane_sdk::ParameterVariant(_delay.value_or(0));
    }

private:
    std::optional<std::int64_t> _delay;
};

// The whole ad path on virtual time: service -> adapter -> wrappers -> the mediation stand-in.
class AdsTest : public ::testing::Test {
protected:
    AdsTest() { sdk.SetScript(MaxSdkStandIn::Script{}); }

    void Bootstrap() {
        // Kept in a fixture member so the task outlives this helper. A failed ASSERT here leaves
        // the helper, not the calling test.
        bootstrap.emplace(service.Bootstrap());
        loop.StepFrame();
        ASSERT_TRUE(bootstrap->IsCompleted());
        bootstrap->GetResult();
    }
    // Runs until the rewarded ad is loaded.
    void WaitForAd() { ASSERT_TRUE(loop.RunUntil([&] { return service.IsRewardedAvailable(); }, 60 * 120)); }
    // Three outcomes: true for a paid show, false for an unpaid one, and nullopt when the show is
    // still running after the given time.
    std::optional<bool> ShowAndRun(double seconds) {
        auto show = service.TryShowRewarded();
        loop.RunSeconds(seconds);
        if (!show.IsCompleted()) return std::nullopt;
        return show.GetResult();
    }
    // Unscaled seconds at which each load request reached the SDK.
    std::vector<double> LoadTimes(int count) {
        std::vector<double> times;
        // Counting starts at the current total, so a request sent earlier, such as the one made
        // during Bootstrap, is not reported. If the time limit passes first, the list is shorter
        // than count, which is why the caller asserts its size.
        int seen = sdk.LoadRequests();
        loop.RunUntil(
            [&] {
                if (sdk.LoadRequests() != seen) {
                    seen = sdk.LoadRequests();
                    times.push_back(loop.Time().unscaledTime);
                }
                return static_cast<int>(times.size()) >= count;
            },
            60 * 600);
        return times;
    }

    // Order matters from here on: later members hold references to earlier ones, so the loop comes
    // first. The bootstrap task comes last and is therefore destroyed before the service it
    // belongs to.
    engine::loop::MainLoop loop;
    engine::loop::LoopWallClock clock{loop, 1'767'225'600'000};
    RecordingAnalyticsService analytics;
    AdsConfig config{"sdk-key", {"rewarded-unit", "inter-unit", "banner-unit"}};
    MaxSdkStandIn sdk{loop.Tasks()};
    AppLovinAdsAdapter adapter{config, analytics, sdk, loop};
    FixedRemoteConfig remote{30};
    AdsService service{adapter, remote, clock};
    std::optional<engine::tasks::Task<void>> bootstrap;
};

TEST_F(AdsTest, InitialisingLoadsOnlyTheRewardedAdOnceTheSdkIsUp) {
    engine::log::Capture log;
    auto task = service.Bootstrap();
    EXPECT_FALSE(task.IsCompleted());  // until the SDK's callback
    EXPECT_EQ(sdk.SdkKey(), "sdk-key");
    EXPECT_TRUE(log.Contains("ApplovinAdsAdapter: initializing start"));
    // No ad may be requested before the SDK reports that it is ready; the request appears one
    // frame later.
    EXPECT_EQ(sdk.LoadRequests(), 0);
    loop.StepFrame();
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_TRUE(log.Contains("ApplovinAdsAdapter: initializing completed"));
    // The value given to FixedRemoteConfig, so by this point bootstrap has taken the delay from
    // the remote configuration.
    EXPECT_EQ(service.InterAfterRewardDelay(), 30);
    EXPECT_EQ(analytics.Names(), (std::vector<std::string>{"applovin_rewarded_load_start"}));
    EXPECT_EQ(sdk.LoadRequests(), 1);
    EXPECT_FALSE(service.IsRewardedAvailable());
    loop.RunSeconds(0.6);
    EXPECT_TRUE(service.IsRewardedAvailable());
    EXPECT_FALSE(service.IsInterstitialAvailable());  // made, never loaded
    EXPECT_EQ(sdk.LoadRequests(), 1);
    EXPECT_TRUE(log.Contains("ApplovinAdsAdapter: rewarded loading completed"));
    EXPECT_EQ(analytics.Names().back(), "applovin_rewarded_load_success");
}

TEST_F(AdsTest, AnSdkThatNeverInitialisesLeavesBootstrapWaiting) {
    sdk.GetScript().initializes = false;
    auto task = service.Bootstrap();
    loop.RunSeconds(30);
    EXPECT_FALSE(task.IsCompleted());
    EXPECT_FALSE(service.IsRewardedAvailable());
    // With no SDK, a show must answer false at once instead of waiting along with the bootstrap.
    auto show = service.TryShowRewarded();
    ASSERT_TRUE(show.IsCompleted());
    EXPECT_FALSE(show.GetResult());
    (void)loop.Tasks();
    // The bootstrap owns the decision how long to wait; dropping the task here is the test's own.
    engine::tasks::TaskScope scope;
    scope.Run(std::move(task));
}

TEST_F(AdsTest, FailedLoadsBackOffOneFourNineSecondsAndASuccessResetsTheCount) {
    sdk.GetScript().failFirstLoads = 3;
    engine::log::Capture log;
    Bootstrap();
    // Taken right after the first request went out. Counting from here, that load fails at 0.5 s
    // and is retried at 1.5 s; the next retries follow at about 6 s and 15.5 s. The back-off is
    // the square of the failure count, and the tolerance absorbs the loop moving in whole frames.
    const double first = loop.Time().unscaledTime;
    const std::vector<double> times = LoadTimes(3);
    ASSERT_EQ(times.size(), 3u);
    // Each retry follows the failure (500 ms after its request) by the back-off.
    EXPECT_NEAR(times[0] - first, 0.5 + 1, 0.05);
    EXPECT_NEAR(times[1] - times[0], 0.5 + 4, 0.05);
    EXPECT_NEAR(times[2] - times[1], 0.5 + 9, 0.05);
    WaitForAd();
    // The fourth request is the first that the script lets succeed, and that success must clear
    // the count.
    EXPECT_EQ(adapter.Rewarded()->LoadErrorsCount(), 0);
    EXPECT_TRUE(log.Contains("ApplovinAdsAdapter: rewarded loading failed with code NoFill: "));
    const std::vector<std::string> names = analytics.Names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "applovin_rewarded_load_fail"), 3);

    // The next load after a show starts at once: no back-off is left.
    ASSERT_EQ(ShowAndRun(6), std::optional<bool>(true));
    const int before = sdk.LoadRequests();
    loop.StepFrame();
    EXPECT_EQ(sdk.LoadRequests(), before);  // the reload was requested with the close itself
    // One request at bootstrap, three retries and the reload after the show.
    EXPECT_EQ(sdk.LoadRequests(), 5);
}

TEST_F(AdsTest, WatchingToTheEndPaysAndTracksTheShowInOrder) {
    Bootstrap();
    WaitForAd();
    // Drops the load events, so the expected list below starts with the show itself.
    analytics.events.clear();
    auto show = service.TryShowRewarded();
    EXPECT_FALSE(show.IsCompleted());
    loop.RunSeconds(2);
    EXPECT_TRUE(sdk.IsShowing());
    // The video lasts 5 s: 2 s have run and 3 are left, and the 3.1 s that follow go just past its
    // end.
    EXPECT_NEAR(sdk.SecondsLeft(), 3, 0.05);
    loop.RunSeconds(3.1);
    ASSERT_TRUE(show.IsCompleted());
    EXPECT_TRUE(show.GetResult());
    // The answer has been handed out and the flag is down again, so this reward cannot pay for the
    // next show.
    EXPECT_FALSE(adapter.Rewarded()->IsRewarded());
    EXPECT_EQ(analytics.Names(),
              (std::vector<std::string>{"applovin_rewarded_show", "applovin_rewarded_shown", "ad_impression",
                                        "custom_ad_impression", "applovin_rewarded_closed",
                                        "applovin_rewarded_load_start"}));
    // The twin impressions carry one map.
    EXPECT_EQ(analytics.events[2].parameters, analytics.events[3].parameters);
    // Comparing the dumped text also pins the order of the fields, which is not alphabetical.
    EXPECT_EQ(analytics.events[2].parameters.dump(),
              R"({"ad_platform":"AppLovinMAX","ad_source":"StandInNetwork","ad_unit_name":"rewarded-unit",)"
              R"("ad_format":"Rewarded","currency":"USD","value":0.012})");
}

TEST_F(AdsTest, EarlyCloseLateRewardAndNoAdPayNothing) {
    Bootstrap();
    WaitForAd();
    // Closed before the end: no reward, and the flag is clear for the next show.
    auto early = service.TryShowRewarded();
    loop.RunSeconds(1);
    // Closes after 1 s of a 5 s video. The task is complete on the next line with no frame in
    // between, so the close itself delivers the answer.
    sdk.Close();
    ASSERT_TRUE(early.IsCompleted());
    EXPECT_FALSE(early.GetResult());
    EXPECT_FALSE(adapter.Rewarded()->IsRewarded());

    WaitForAd();
    // A show that was cut short must leave the adapter able to run and pay for a full one.
    EXPECT_EQ(ShowAndRun(6), std::optional<bool>(true));

    // A reward that comes after the close is too late for that show, and does not leak into the next.
    WaitForAd();
    sdk.GetScript().rewardAfterHidden = true;
    EXPECT_EQ(ShowAndRun(6), std::optional<bool>(false));
    sdk.GetScript().rewardAfterHidden = false;
    WaitForAd();
    // This show is closed early and so earns nothing by itself; a late reward left over from the
    // previous show would turn its answer into true.
    auto next = service.TryShowRewarded();
    loop.RunSeconds(1);
    sdk.Close();
    ASSERT_TRUE(next.IsCompleted());
    EXPECT_FALSE(next.GetResult());

    // None loaded: false at once, nothing tracked.
    analytics.events.clear();
    // The close above has just asked for a new ad and no time has passed since, so nothing is
    // loaded yet.
    auto none = service.TryShowRewarded();
    ASSERT_TRUE(none.IsCompleted());
    EXPECT_FALSE(none.GetResult());
    EXPECT_TRUE(analytics.events.empty());
}

TEST_F(AdsTest, AnOverlappingShowAnswersFalseAtOnceAndTheFirstStillPays) {
    Bootstrap();
    WaitForAd();
    auto first = service.TryShowRewarded();
    loop.RunSeconds(1);
    // Asked while the first ad is on screen. The refusal must not replace or finish the first
    // show's pending answer.
    auto second = service.TryShowRewarded();
    ASSERT_TRUE(second.IsCompleted());
    EXPECT_FALSE(second.GetResult());
    // Together with the second before it, 6 s, which is past the end of the 5 s video.
    loop.RunSeconds(5);
    ASSERT_TRUE(first.IsCompleted());
    EXPECT_TRUE(first.GetResult());
}

TEST_F(AdsTest, AFailedDisplayAnswersFalseAndReloads) {
    Bootstrap();
    WaitForAd();
    sdk.GetScript().failDisplay = true;
    engine::log::Capture log;
    const int loads = sdk.LoadRequests();
    // A tenth of a second is enough because no video plays: the display failure itself has to
    // finish the task.
    EXPECT_EQ(ShowAndRun(0.1), std::optional<bool>(false));
    EXPECT_TRUE(log.Contains("ApplovinAdsAdapter: rewarded failed to display with code DisplayFailed: "));
    // Exactly one more request: the failed ad is replaced without waiting for another show.
    EXPECT_EQ(sdk.LoadRequests(), loads + 1);
}

TEST_F(AdsTest, InterstitialsWaitTheRemoteDelayAfterARewardedShowAndNeedAdsEnabled) {
    Bootstrap();
    WaitForAd();
    ASSERT_EQ(ShowAndRun(6), std::optional<bool>(true));
    // The interstitial is never loaded, so "asking the adapter" shows as an inter_show event.
    const auto asked = [&] {
        auto t = service.TryShowInterstitial();
        loop.StepFrame();
        return t;
    };
    // The 5 s video closed about 1 s before the 6 s run ended, so some 11 s have passed since,
    // well short of the 30 s delay.
    loop.RunSeconds(10);
    analytics.events.clear();
    auto tooSoon = asked();
    ASSERT_TRUE(tooSoon.IsCompleted());
    EXPECT_FALSE(tooSoon.GetResult());

    // Load an interstitial by hand and pass the 30 s.
    sdk.LoadInterstitial("inter-unit");
    // Brings the total to about 32 s since the rewarded ad closed and leaves the load plenty of
    // time to finish.
    loop.RunSeconds(21);
    ASSERT_TRUE(service.IsInterstitialAvailable());
    analytics.events.clear();
    // The delay is over and an ad is ready, so the switch is the one thing left that can make the
    // answer false.
    service.SetAdsEnabled(false);
    auto disabled = asked();
    EXPECT_FALSE(disabled.GetResult());
    // The refusal comes before the adapter is asked, so not even a show event is tracked.
    EXPECT_TRUE(analytics.events.empty());
    service.SetAdsEnabled(true);
    auto shown = service.TryShowInterstitial();
    loop.RunSeconds(6);
    ASSERT_TRUE(shown.IsCompleted());
    EXPECT_TRUE(shown.GetResult());
    EXPECT_EQ(analytics.Names().front(), "applovin_inter_show");
}

TEST_F(AdsTest, TheBannerFollowsTheEnabledSwitch) {
    Bootstrap();
    service.ShowBanner();
    EXPECT_TRUE(sdk.IsBannerShown());
    EXPECT_EQ(service.GetBannerLayout().height, 50);
    // Switching ads off must also take down a banner that is already visible, not just block later
    // ones.
    service.SetAdsEnabled(false);
    EXPECT_FALSE(sdk.IsBannerShown());
    service.ShowBanner();
    EXPECT_FALSE(sdk.IsBannerShown());
    analytics.events.clear();
    // Revenue is still tracked while the banner is hidden, as the same pair of impression events
    // that a rewarded show sends.
    sdk.PayBannerRevenue("banner-unit");
    ASSERT_EQ(analytics.events.size(), 2u);
    EXPECT_EQ(analytics.events[0].parameters["ad_format"], "Banner");
}

TEST(AdsConfig, TheShippedFileReadsCleanAndBadFieldsFallBackByName) {
    {
        // Scoped so that this capture ends before the second one below starts collecting errors.
        engine::log::Capture log;
        const AdsConfig shipped =
            AdsConfig::LoadFromFile(std::filesystem::path(REELBOUND_DATA_DIR) / "config" / "ads_config.json");
        EXPECT_EQ(log.Count(engine::log::Level::Error), 0u);
        EXPECT_FALSE(shipped.MaxSdkKey().empty());
        EXPECT_FALSE(shipped.AndroidUnitsIds().rewardedId.empty());
        EXPECT_EQ(shipped.StandIn().loadDelayMs, 500);
        EXPECT_EQ(shipped.StandIn().networkName, "StandInNetwork");
    }
    test_support::TempDir dir;
    // Holds a number where a text belongs, a missing unit id and a text where a number belongs.
    // The valid fields beside them, "r" and 2, must still be read.
    test_support::WriteFile(dir / "ads_config.json",
                            R"({"maxSdkKey": 7, "androidUnitsIds": {"rewardedId": "r"},
                                "standIn": {"loadDelayMs": "slow", "videoSeconds": 2}})");
    engine::log::Capture log;
    const AdsConfig config = AdsConfig::LoadFromFile(dir / "ads_config.json");
    EXPECT_EQ(config.MaxSdkKey(), "");
    EXPECT_EQ(config.AndroidUnitsIds().rewardedId, "r");
    // The unreadable delay falls back to 500, the same value the shipped file gives.
    EXPECT_EQ(config.StandIn().loadDelayMs, 500);
    EXPECT_EQ(config.StandIn().videoSeconds, 2);
    // Fields are named by their path inside the JSON. A single error line must hold both the file
    // name and that path, so the mistake can be found from the log alone.
    for (const char* field : {"/maxSdkKey", "/androidUnitsIds/interstitialId", "/standIn/loadDelayMs"}) {
        bool named = false;
        for (const auto& line : log.Lines())
            named |= line.level == engine::log::Level::Error && line.text.find("ads_config.json") != std::string::npos &&
                     line.text.find(field) != std::string::npos;
        EXPECT_TRUE(named) << field;
    }
}

}  // namespace
}  // namespace game::services
