#pragma once
#include <functional>
#include <string>

#include "engine/di/inject.h"
#include "engine/loop/main_loop.h"
#include "engine/signals/callback.h"
#include "game/services/ads_config.h"
#include "engine/tasks/scheduler.h"

namespace game::services {

// What the mediation SDK reports about an ad and its errors.
struct MaxAdInfo {
    std::string adUnitIdentifier;
    std::string networkName;
    double revenue = 0;
};
struct MaxErrorInfo {
    std::string code;  // the error code's name ("NoFill")
    std::string message;
};
struct MaxReward {
    std::string label;
    int amount = 0;
};
struct MaxRect {
    float x = 0, y = 0, width = 0, height = 0;
};

// The desktop stand-in for the mediation SDK. Nothing is fetched: an ad "loads" after a scripted
// delay (the first loads may be scripted to fail), and a shown ad is a countdown of the video's
// length at whose end the reward is paid and the ad closes by itself (so headless runs complete
// it); Close() before the end is the player's early close. Every callback is raised from the
// main loop, never from inside the call that caused it.
//
//   rewarded:  none --Load--> loading --delay--> ready | none (load failed)
//              ready --Show--> showing (displayed) --video ends--> reward, revenue, hidden --> none
//                                                --Close early--> hidden --> none
class MaxSdkStandIn {
public:
    struct Script {
        bool initializes = true;       // false: the SDK-initialised callback never comes
        int initFrames = 1;            // frames until the SDK-initialised callback
        int loadDelayMs = 500;
        int failFirstLoads = 0;        // loads that fail before the first succeeds
        double videoSeconds = 5;
        double revenueUsd = 0.012;
        std::string networkName = "StandInNetwork";
        bool rewardAfterHidden = false;  // the reward callback comes late, after the ad closed
        bool failDisplay = false;        // a show fails to display
    };

    template <class... A>
    using Event = engine::signals::Callback<A...>;
    struct RewardedEvents {
        Event<const std::string&, const MaxAdInfo&> loaded;
        Event<const std::string&, const MaxErrorInfo&> loadFailed;
        Event<const std::string&, const MaxErrorInfo&, const MaxAdInfo&> displayFailed;
        Event<const std::string&, const MaxAdInfo&> displayed;
        Event<const std::string&, const MaxAdInfo&> clicked;
        Event<const std::string&, const MaxAdInfo&> hidden;
        Event<const std::string&, const MaxReward&, const MaxAdInfo&> receivedReward;
        Event<const std::string&, const MaxAdInfo&> revenuePaid;
    };
    struct InterstitialEvents {
        Event<const std::string&, const MaxAdInfo&> loaded;
        Event<const std::string&, const MaxErrorInfo&> loadFailed;
        Event<const std::string&, const MaxErrorInfo&, const MaxAdInfo&> displayFailed;
        Event<const std::string&, const MaxAdInfo&> clicked;
        Event<const std::string&, const MaxAdInfo&> hidden;
        Event<const std::string&, const MaxAdInfo&> revenuePaid;
    };
    struct BannerEvents {
        Event<const std::string&, const MaxAdInfo&> revenuePaid;
    };

    explicit MaxSdkStandIn(engine::tasks::Scheduler& scheduler) : _scheduler(scheduler) {}
    // The game's: scripted by the stand-in settings of the ads configuration.
    using Inject = engine::di::Inject<engine::loop::MainLoop&, const AdsConfig&>;
    MaxSdkStandIn(engine::loop::MainLoop& loop, const AdsConfig& config) : _scheduler(loop.Tasks()) {
        const AdsStandInSettings& s = config.StandIn();
        _script.loadDelayMs = s.loadDelayMs;
        _script.failFirstLoads = s.failFirstLoads;
        _script.videoSeconds = s.videoSeconds;
        _script.revenueUsd = s.revenueUsd;
        _script.networkName = s.networkName;
    }
    MaxSdkStandIn(const MaxSdkStandIn&) = delete;
    MaxSdkStandIn& operator=(const MaxSdkStandIn&) = delete;

    void SetScript(Script script) { _script = std::move(script); }
    Script& GetScript() { return _script; }

    void SetSdkKey(const std::string& key) { _sdkKey = key; }
    const std::string& SdkKey() const { return _sdkKey; }
    void InitializeSdk();
    bool IsInitialized() const { return _initialized; }
    Event<>& OnSdkInitialized() { return _sdkInitialized; }

    void LoadRewardedAd(const std::string& adUnitId);
    bool IsRewardedAdReady(const std::string& adUnitId) const;
    void ShowRewardedAd(const std::string& adUnitId);
    RewardedEvents& Rewarded() { return _rewardedEvents; }

    void LoadInterstitial(const std::string& adUnitId);
    bool IsInterstitialReady(const std::string& adUnitId) const;
    void ShowInterstitial(const std::string& adUnitId);
    InterstitialEvents& Interstitial() { return _interstitialEvents; }

    void CreateBanner(const std::string& adUnitId);
    void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key, const std::string& value);
    void SetBannerBackgroundColor(const std::string& adUnitId, float r, float g, float b, float a);
    void ShowBanner(const std::string& adUnitId);
    void HideBanner(const std::string& adUnitId);
    MaxRect GetBannerLayout(const std::string& adUnitId) const;
    bool IsBannerShown() const { return _bannerShown; }
    BannerEvents& Banner() { return _bannerEvents; }

    void ShowMediationDebugger() { ++_debuggerShows; }
    int DebuggerShows() const { return _debuggerShows; }
    bool HasUserConsent() const { return false; }

    // The ad on screen (what the overlay draws): none when nothing is showing.
    bool IsShowing() const { return _showing; }
    bool ShowingRewarded() const { return _showingRewarded; }
    double SecondsLeft() const;
    // The player's close button: before the video ends the ad closes without a reward.
    void Close();
    // The player clicks the ad.
    void Click();

    int LoadRequests() const { return _loadRequests; }
    // Pays revenue for the banner (tests: a banner impression).
    void PayBannerRevenue(const std::string& adUnitId);

private:
    enum class Slot { None, Loading, Ready };
    engine::tasks::Task<void> InitializeAfterFrames(int frames);
    engine::tasks::Task<void> LoadAfterDelay(bool rewarded, std::string adUnitId);
    engine::tasks::Task<void> PlayVideo(bool rewarded, std::string adUnitId, std::uint64_t show);
    void Finish(bool rewarded, const std::string& adUnitId, bool watched);
    MaxAdInfo Info(const std::string& adUnitId) const;

    engine::tasks::Scheduler& _scheduler;
    Script _script;
    std::string _sdkKey;
    bool _initialized = false;
    Event<> _sdkInitialized;
    RewardedEvents _rewardedEvents;
    InterstitialEvents _interstitialEvents;
    BannerEvents _bannerEvents;
    Slot _rewardedSlot = Slot::None;
    Slot _interstitialSlot = Slot::None;
    int _loadRequests = 0;
    int _failedLoads = 0;
    bool _showing = false;
    bool _showingRewarded = false;
    std::string _showingUnit;
    std::uint64_t _showId = 0;
    double _showEnds = 0;
    bool _bannerShown = false;
    int _debuggerShows = 0;
    engine::tasks::TaskScope _tasks;  // last: pending timers go before the state they touch
};

}  // namespace game::services
