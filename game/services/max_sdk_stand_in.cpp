/*
 * Acts out ad loading and showing as coroutines on the scheduler, raising the same sort of events
 * a real mediation SDK would. Rewarded and interstitial ads each have a single slot, which a load
 * fills and a show empties, while one shared showing flag allows a single ad on screen at a time.
 * Coroutines started by the Load and Show calls run in _tasks; a show ends in Finish, reached
 * either from the video's timer or from Close.
 */
#include "game/services/max_sdk_stand_in.h"

#include <algorithm>
#include <chrono>

namespace game::services {

// Waits at least one frame even if initFrames is 0 or negative, so the callback cannot come before
// this call has returned.
void MaxSdkStandIn::InitializeSdk() {
    if (!_script.initializes) return;
    _tasks.Run(InitializeAfterFrames(std::max(1, _script.initFrames)));
}

engine::tasks::Task<void> MaxSdkStandIn::InitializeAfterFrames(int frames) {
    for (int i = 0; i < frames; ++i) co_await _scheduler.NextFrame();
    // Set before the callback, so listeners already find IsInitialized() true.
    _initialized = true;
    _sdkInitialized();
}

MaxAdInfo MaxSdkStandIn::Info(const std::string& adUnitId) const {
    return MaxAdInfo{adUnitId, _script.networkName, _script.revenueUsd};
}

void MaxSdkStandIn::LoadRewardedAd(const std::string& adUnitId) {
    // The slot is shared by all ad unit ids: a load while one is pending or ready is ignored and
    // not counted in LoadRequests().
    if (_rewardedSlot != Slot::None) return;
    _rewardedSlot = Slot::Loading;
    ++_loadRequests;
    _tasks.Run(LoadAfterDelay(true, adUnitId));
}

void MaxSdkStandIn::LoadInterstitial(const std::string& adUnitId) {
    if (_interstitialSlot != Slot::None) return;
    _interstitialSlot = Slot::Loading;
    ++_loadRequests;
    _tasks.Run(LoadAfterDelay(false, adUnitId));
}

// The id is taken by value because the coroutine outlives the caller's string.
engine::tasks::Task<void> MaxSdkStandIn::LoadAfterDelay(bool rewarded, std::string adUnitId) {
    co_await _scheduler.Delay(std::chrono::milliseconds(std::max(0, _script.loadDelayMs)), engine::tasks::TimeKind::Unscaled);
    Slot& slot = rewarded ? _rewardedSlot : _interstitialSlot;
    // The failure count is common to both kinds: with failFirstLoads at 2, one failed rewarded
    // load and one failed interstitial load use it up, and the third load succeeds.
    if (_failedLoads < _script.failFirstLoads) {
        ++_failedLoads;
        // Freed before the event, so a listener may ask for another load from inside loadFailed.
        slot = Slot::None;
        const MaxErrorInfo error{"NoFill", "No ad to show on this device"};
        if (rewarded)
            _rewardedEvents.loadFailed(adUnitId, error);
        else
            _interstitialEvents.loadFailed(adUnitId, error);
        co_return;
    }
    slot = Slot::Ready;
    if (rewarded)
        _rewardedEvents.loaded(adUnitId, Info(adUnitId));
    else
        _interstitialEvents.loaded(adUnitId, Info(adUnitId));
}

// A loaded ad still reports not ready while another ad is showing, matching the check in
// ShowRewardedAd.
bool MaxSdkStandIn::IsRewardedAdReady(const std::string&) const { return _rewardedSlot == Slot::Ready && !_showing; }
bool MaxSdkStandIn::IsInterstitialReady(const std::string&) const {
    return _interstitialSlot == Slot::Ready && !_showing;
}

void MaxSdkStandIn::ShowRewardedAd(const std::string& adUnitId) {
    if (_rewardedSlot != Slot::Ready || _showing) return;
    // The slot empties when the show starts, so the next ad can load while this one plays.
    _rewardedSlot = Slot::None;
    _showing = true;
    _showingRewarded = true;
    _showingUnit = adUnitId;
    // Only SecondsLeft reads this; the actual end comes from the delay in PlayVideo. A 5 second
    // video shown at time 10 gives 15.
    _showEnds = _scheduler.UnscaledTime() + _script.videoSeconds;
    _tasks.Run(PlayVideo(true, adUnitId, ++_showId));
}

void MaxSdkStandIn::ShowInterstitial(const std::string& adUnitId) {
    if (_interstitialSlot != Slot::Ready || _showing) return;
    _interstitialSlot = Slot::None;
    _showing = true;
    _showingRewarded = false;
    _showingUnit = adUnitId;
    _showEnds = _scheduler.UnscaledTime() + _script.videoSeconds;
    _tasks.Run(PlayVideo(false, adUnitId, ++_showId));
}

engine::tasks::Task<void> MaxSdkStandIn::PlayVideo(bool rewarded, std::string adUnitId, std::uint64_t show) {
    // Lets the Show call return before displayed or displayFailed is raised.
    co_await _scheduler.NextFrame();
    if (_script.failDisplay) {
        _showing = false;
        const MaxErrorInfo error{"DisplayFailed", "The ad could not be shown"};
        if (rewarded)
            _rewardedEvents.displayFailed(adUnitId, error, Info(adUnitId));
        else
            _interstitialEvents.displayFailed(adUnitId, error, Info(adUnitId));
        co_return;
    }
    if (rewarded) _rewardedEvents.displayed(adUnitId, Info(adUnitId));
    co_await _scheduler.DelaySeconds(std::max(0.0, _script.videoSeconds), engine::tasks::TimeKind::Unscaled);
    // Close may have ended this show and a new one begun during the delay. Then _showing is true
    // again, but _showId is, say, 2 while this coroutine holds 1, so the old timer leaves the new
    // ad alone.
    if (_showing && _showId == show) Finish(rewarded, adUnitId, true);
}

void MaxSdkStandIn::Finish(bool rewarded, const std::string& adUnitId, bool watched) {
    // Cleared before any event, so a listener may show the other kind of ad, if loaded, straight
    // from its callback.
    _showing = false;
    const MaxAdInfo info = Info(adUnitId);
    if (rewarded) {
        const MaxReward reward{"energy", 1};
        // A watched ad gives reward, revenue, hidden; with rewardAfterHidden it gives revenue,
        // hidden, reward. An early close gives hidden alone.
        if (watched && !_script.rewardAfterHidden) _rewardedEvents.receivedReward(adUnitId, reward, info);
        if (watched) _rewardedEvents.revenuePaid(adUnitId, info);
        _rewardedEvents.hidden(adUnitId, info);
        if (watched && _script.rewardAfterHidden) _rewardedEvents.receivedReward(adUnitId, reward, info);
    } else {
        if (watched) _interstitialEvents.revenuePaid(adUnitId, info);
        _interstitialEvents.hidden(adUnitId, info);
    }
}

double MaxSdkStandIn::SecondsLeft() const {
    // Clamped, since the countdown starts a frame before PlayVideo's delay and can run out first.
    return _showing ? std::max(0.0, _showEnds - _scheduler.UnscaledTime()) : 0.0;
}

void MaxSdkStandIn::Close() {
    if (!_showing) return;
    Finish(_showingRewarded, _showingUnit, false);
}

void MaxSdkStandIn::Click() {
    if (!_showing) return;
    if (_showingRewarded)
        _rewardedEvents.clicked(_showingUnit, Info(_showingUnit));
    else
        _interstitialEvents.clicked(_showingUnit, Info(_showingUnit));
}

void MaxSdkStandIn::CreateBanner(const std::string&) {}
void MaxSdkStandIn::SetBannerExtraParameter(const std::string&, const std::string&, const std::string&) {}
void MaxSdkStandIn::SetBannerBackgroundColor(const std::string&, float, float, float, float) {}
void MaxSdkStandIn::ShowBanner(const std::string&) { _bannerShown = true; }
void MaxSdkStandIn::HideBanner(const std::string&) { _bannerShown = false; }
// A hidden banner reports an empty rectangle.
MaxRect MaxSdkStandIn::GetBannerLayout(const std::string&) const {
    return _bannerShown ? MaxRect{0, 0, 320, 50} : MaxRect{};
}
void MaxSdkStandIn::PayBannerRevenue(const std::string& adUnitId) { _bannerEvents.revenuePaid(adUnitId, Info(adUnitId)); }

}  // namespace game::services
