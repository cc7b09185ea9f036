/*
 * Drives interstitials from the SDK's event signals and passes banner calls on to the SDK. A show
 * is a coroutine: TryShow parks on a completion source, and the hidden or display-failed event
 * finishes it through Complete, then asks for the next ad. The failure count links the load events
 * to the back-off, so it has to be updated before Load is called. The two flows share no state;
 * the banner only forwards calls and reports its revenue.
 */
#include "game/services/app_lovin_interstitial.h"

#include <algorithm>
#include <chrono>

#include "engine/log/log.h"
#include "game/services/log_texts.h"

namespace game::services {

AppLovinInterstitial::AppLovinInterstitial(IAnalyticsService& analyticsService, MaxSdkStandIn& sdk,
                                           engine::tasks::Scheduler& scheduler)
    : BaseAppLovinAd(analyticsService), _sdk(sdk), _scheduler(scheduler) {
    auto& events = _sdk.Interstitial();
    // The interstitial tracks before it logs, where the rewarded ad logs first.
    _subscriptions[0] = events.loaded.Connect([this](const std::string&, const MaxAdInfo&) {
        Track("inter_load_success");
        engine::log::Info(log_texts::kInterLoadingCompleted);
        _loadErrorsCount = 0;
    });
    // The count goes up before Load because LoadAfterBackOff reads it to choose the delay: the
    // first failure waits 1 second, the third 9.
    _subscriptions[1] = events.loadFailed.Connect([this](const std::string& unit, const MaxErrorInfo& error) {
        Track("inter_load_fail");
        engine::log::Info(log_texts::kInterLoadingFailed, error.code, error.message);
        _loadErrorsCount += 1;
        Load(unit);
    });
    _subscriptions[2] = events.displayFailed.Connect(
        [this](const std::string& unit, const MaxErrorInfo& error, const MaxAdInfo&) {
            engine::log::Info(log_texts::kInterDisplayFailed, error.code, error.message);
            // Ends the pending show before the reload; the load error count is left alone, since a
            // display failure is not a failed load.
            Complete(false);
            Load(unit);
        });
    _subscriptions[3] = events.clicked.Connect([this](const std::string&, const MaxAdInfo&) {
        engine::log::Info(log_texts::kInterClicked);
        Track("inter_clicked");
    });
    _subscriptions[4] = events.hidden.Connect([this](const std::string& unit, const MaxAdInfo&) {
        engine::log::Info(log_texts::kInterDismissed);
        // Sent when the ad closes, not when it appears.
        Track("inter_shown");
        Complete(true);
        Load(unit);
    });
    _subscriptions[5] = events.revenuePaid.Connect([this](const std::string&, const MaxAdInfo& info) {
        TrackImpression(info);
    });
}

// Gives the caller nothing to await. The task goes to _tasks, the last member and so the first
// destroyed, ahead of the counter and references a waiting load uses.
void AppLovinInterstitial::Load(const std::string& adUnitId) { _tasks.Run(LoadAfterBackOff(adUnitId)); }

// Takes the unit id by value: the coroutine may wait up to a minute, long after the string an
// event handler passed by reference is gone.
engine::tasks::Task<void> AppLovinInterstitial::LoadAfterBackOff(std::string adUnitId) {
    engine::log::Info(log_texts::kInterLoadingStart);
    Track("inter_load_start");
    if (_loadErrorsCount > 0) {
        // Squares the count up to the cap: 7 failures give 49 seconds, while 8 would give 64 and
        // so get 60.
        const double seconds = _loadErrorsCount >= 8 ? 60.0 : std::min(60.0, 1.0 * _loadErrorsCount * _loadErrorsCount);
        co_await _scheduler.DelaySeconds(seconds);
    }
    _sdk.LoadInterstitial(adUnitId);
}

void AppLovinInterstitial::Complete(bool result) {
    // With no show pending there is nobody to answer, so a second closing event for the same show
    // does nothing.
    if (!_showing) return;
    _showing = false;
    // The flag is cleared and the source copied before the result is set, because the resumed
    // caller may call TryShow again and replace _showCompletion.
    auto completion = _showCompletion;
    completion.TrySetResult(result);
}

engine::tasks::Task<bool> AppLovinInterstitial::TryShow(std::string adUnitId) {
    if (_showing) co_return false;
    _showCompletion = engine::tasks::CompletionSource<bool>();
    if (!_sdk.IsInterstitialReady(adUnitId)) co_return false;
    // Set before the SDK call, so that an event raised during that call finds a show to complete.
    _showing = true;
    // Awaits a copy while Complete sets the result on another, which relies on copies sharing one
    // state.
    auto completion = _showCompletion;
    Track("inter_show");
    _sdk.ShowInterstitial(adUnitId);
    co_return co_await completion;
}

AppLovinBanner::AppLovinBanner(IAnalyticsService& analyticsService, MaxSdkStandIn& sdk)
    : BaseAppLovinAd(analyticsService), _sdk(sdk) {
    _revenue = _sdk.Banner().revenuePaid.Connect(
        [this](const std::string&, const MaxAdInfo& info) { TrackImpression(info); });
}

void AppLovinBanner::Show(const std::string& adUnitId) {
    Track("banner_shown");
    _sdk.ShowBanner(adUnitId);
}

void AppLovinBanner::PreparePlacement(const std::string& adUnitId, const float (&color)[4], bool adaptive) {
    // The banner is created first, since the two settings after it address it by unit id.
    _sdk.CreateBanner(adUnitId);
    _sdk.SetBannerExtraParameter(adUnitId, "adaptive_banner", adaptive ? "true" : "false");
    _sdk.SetBannerBackgroundColor(adUnitId, color[0], color[1], color[2], color[3]);
}

}  // namespace game::services
