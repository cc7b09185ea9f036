/*
 * Decides whether an ad may be shown and leaves the showing to the adapter. A rewarded show stamps
 * the time from which TryShowInterstitial measures its delay.
 */
#include "game/services/ads_service.h"

namespace game::services {

engine::tasks::Task<void> AdsService::Bootstrap() {
    _interAfterRewardDelay =
        _remoteConfigService.GetLongValue("interDelayAfterRewardInSeconds", kDefaultInterDelaySeconds);
    co_await _adsAdapter.Initialize();
}

engine::tasks::Task<bool> AdsService::TryShowRewarded() {
    const bool shown = co_await _adsAdapter.TryShowRewarded();
    if (shown) _rewardedLastShowTimeMs = _clock.NowUnixMs();
    co_return shown;
}

engine::tasks::Task<bool> AdsService::TryShowInterstitial() {
    if (!_isAdsEnabled) co_return false;
    // The minimum value means no rewarded ad has been shown; testing it first also keeps the
    // subtraction from overflowing. With a delay of 30, 29999 ms refuses and 30000 ms passes.
    if (_rewardedLastShowTimeMs != std::numeric_limits<std::int64_t>::min()) {
        const std::int64_t elapsedMs = _clock.NowUnixMs() - _rewardedLastShowTimeMs;
        // A clock set back counts as no time passed.
        if (elapsedMs < 0 || elapsedMs < _interAfterRewardDelay * 1000) co_return false;
    }
    co_return co_await _adsAdapter.TryShowInterstitial();
}

void AdsService::SetAdsEnabled(bool state) {
    _isAdsEnabled = state;
    if (!state) _adsAdapter.HideBanner();
}

}  // namespace game::services
