/*
 * Runs the rewarded ad's cycle of load, show, reward and reload from the SDK's event signals.
 * TryShow suspends its caller on a completion source; the reward event only raises a flag, and the
 * hidden event turns that flag into the result. Both ways a show can end pass through Complete and
 * then start the next load. Successful loads reset the failure count and failed ones raise it,
 * which sets how long the next request waits.
 */
#include "game/services/app_lovin_rewarded.h"

#include <algorithm>
#include <chrono>

#include "engine/log/log.h"
#include "game/services/log_texts.h"

namespace game::services {

namespace {
// min(n², 60) seconds after n failed loads in a row.
double BackOffSeconds(int loadErrors) {
    if (loadErrors <= 0) return 0;
    // 8 squared is 64, already over the cap, so larger counts need no multiplication.
    if (loadErrors >= 8) return 60;
    // Below the cap the wait grows with the square: 1, 4, 9 and so on, up to 49 seconds for 7
    // failures.
    return std::min(60.0, static_cast<double>(loadErrors) * loadErrors);
}
}  // namespace

AppLovinRewarded::AppLovinRewarded(IAnalyticsService& analyticsService, MaxSdkStandIn& sdk,
                                   engine::tasks::Scheduler& scheduler)
    : BaseAppLovinAd(analyticsService), _sdk(sdk), _scheduler(scheduler) {
    auto& events = _sdk.Rewarded();
    _subscriptions[0] = events.loaded.Connect([this](const std::string&, const MaxAdInfo&) {
        engine::log::Info(log_texts::kRewardedLoadingCompleted);
        Track("rewarded_load_success");
        _loadErrorsCount = 0;
    });
    _subscriptions[1] = events.loadFailed.Connect([this](const std::string& unit, const MaxErrorInfo& error) {
        engine::log::Info(log_texts::kRewardedLoadingFailed, error.code, error.message);
        Track("rewarded_load_fail");
        // Must come before Load, which picks its delay from this count.
        _loadErrorsCount += 1;
        Load(unit);
    });
    _subscriptions[2] = events.displayFailed.Connect(
        [this](const std::string& unit, const MaxErrorInfo& error, const MaxAdInfo&) {
            engine::log::Info(log_texts::kRewardedDisplayFailed, error.code, error.message);
            // A failed display yields false whatever the reward flag holds; the next TryShow
            // clears the flag.
            Complete(false);
            Load(unit);
        });
    _subscriptions[3] = events.displayed.Connect([this](const std::string&, const MaxAdInfo&) {
        engine::log::Info(log_texts::kRewardedDisplayed);
        // Sent when the ad appears; closing has its own event, unlike the interstitial, which
        // reports its show on dismissal.
        Track("rewarded_shown");
    });
    _subscriptions[4] = events.clicked.Connect([this](const std::string&, const MaxAdInfo&) {
        engine::log::Info(log_texts::kRewardedClicked);
        Track("rewarded_clicked");
    });
    _subscriptions[5] = events.receivedReward.Connect(
        [this](const std::string&, const MaxReward& reward, const MaxAdInfo&) {
            engine::log::Info(log_texts::kRewardReceived, fmt::format("{} x{}", reward.label, reward.amount));
            // Does not finish the show: the caller stays suspended until the ad is hidden. The
            // label and amount go to the log only, as the caller gets just a bool.
            _isRewarded = true;
        });
    _subscriptions[6] = events.hidden.Connect([this](const std::string& unit, const MaxAdInfo&) {
        engine::log::Info(log_texts::kRewardedDismissed);
        Track("rewarded_closed");
        // Read and cleared before Complete, because the resumed caller may start another show at
        // once; clearing afterwards could wipe that show's reward.
        const bool rewarded = _isRewarded;
        _isRewarded = false;
        Complete(rewarded);
        Load(unit);
    });
    _subscriptions[7] = events.revenuePaid.Connect([this](const std::string&, const MaxAdInfo& info) {
        TrackImpression(info);
    });
}

void AppLovinRewarded::Load(const std::string& adUnitId) { _tasks.Run(LoadAfterBackOff(adUnitId)); }

// The id is a by-value parameter, so it lives in the coroutine frame through the delay.
engine::tasks::Task<void> AppLovinRewarded::LoadAfterBackOff(std::string adUnitId) {
    engine::log::Info(log_texts::kRewardedLoadingStart);
    Track("rewarded_load_start");
    // With no failures the request goes out without suspending.
    if (_loadErrorsCount > 0) co_await _scheduler.DelaySeconds(BackOffSeconds(_loadErrorsCount));
    _sdk.LoadRewardedAd(adUnitId);
}

void AppLovinRewarded::Complete(bool result) {
    // Ignores a closing event when no show is pending, so each show is answered once.
    if (!_showing) return;
    _showing = false;
    // Take the completion first: whoever awaits it may start the next show at once.
    auto completion = _showCompletion;
    completion.TrySetResult(result);
}

engine::tasks::Task<bool> AppLovinRewarded::TryShow(std::string adUnitId) {
    // One show at a time: a second press while the ad is up must not replace the first show's
    // completion (whose reward would then be lost).
    if (_showing) co_return false;
    _showCompletion = engine::tasks::CompletionSource<bool>();
    // Leaves _showing false, so a try that found no ad does not block the next one. No load is
    // started here; that is left to Load and the event handlers.
    if (!_sdk.IsRewardedAdReady(adUnitId)) co_return false;
    _isRewarded = false;
    // Raised before the SDK is called, so an event fired from inside ShowRewardedAd can already
    // complete this show.
    _showing = true;
    auto completion = _showCompletion;
    Track("rewarded_show");
    _sdk.ShowRewardedAd(adUnitId);
    co_return co_await completion;
}

}  // namespace game::services
