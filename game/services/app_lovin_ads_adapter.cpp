/*
 * Connects the ads interface to the mediation SDK through one helper object per ad format.
 * Initialize creates the helpers, starts the SDK and waits for its signal; the other methods pass
 * the matching unit id to a helper. Before Initialize has run they answer false or an empty
 * layout, or do nothing.
 */
#include "game/services/app_lovin_ads_adapter.h"

#include "engine/log/log.h"
#include "game/services/log_texts.h"

namespace game::services {

AppLovinAdsAdapter::AppLovinAdsAdapter(const AdsConfig& config, IAnalyticsService& analyticsService,
                                       MaxSdkStandIn& sdk, engine::loop::MainLoop& loop)
    : _config(config), _analyticsService(analyticsService), _sdk(sdk), _scheduler(loop.Tasks()) {}

engine::tasks::Task<bool> AppLovinAdsAdapter::Initialize() {
    engine::log::Info(log_texts::kAdsInitializingStart);
    _adsUnit = _config.AndroidUnitsIds();
    // The helpers must exist before the SDK starts, because the handler below uses _rewarded
    // without a null check.
    _rewarded = std::make_unique<AppLovinRewarded>(_analyticsService, _sdk, _scheduler);
    _interstitial = std::make_unique<AppLovinInterstitial>(_analyticsService, _sdk, _scheduler);
    _banner = std::make_unique<AppLovinBanner>(_analyticsService, _sdk);
    engine::tasks::CompletionSource<bool> initialized;
    // Connected before InitializeSdk so that a signal raised during that call is not missed. The
    // handler's TrySetResult is what ends the wait at the bottom; without the signal, Initialize
    // stays suspended.
    _sdkInitialized = _sdk.OnSdkInitialized().Connect([this, initialized]() mutable {
        _rewarded->Load(_adsUnit.rewardedId);
        initialized.TrySetResult(true);
        engine::log::Info(log_texts::kAdsInitializingCompleted);
    });
    _sdk.SetSdkKey(_config.MaxSdkKey());
    _sdk.InitializeSdk();
    co_return co_await initialized;
}

engine::tasks::Task<bool> AppLovinAdsAdapter::TryShowInterstitial() {
    // The pointer is null until Initialize has created the helper, so an early request is refused
    // rather than queued.
    if (!_interstitial) co_return false;
    co_return co_await _interstitial->TryShow(_adsUnit.interstitialId);
}

bool AppLovinAdsAdapter::IsInterstitialAvailable() const {
    return _interstitial && _interstitial->IsReady(_adsUnit.interstitialId);
}

engine::tasks::Task<bool> AppLovinAdsAdapter::TryShowRewarded() {
    if (!_rewarded) co_return false;
    co_return co_await _rewarded->TryShow(_adsUnit.rewardedId);
}

bool AppLovinAdsAdapter::IsRewardedAvailable() const { return _rewarded && _rewarded->IsReady(_adsUnit.rewardedId); }

void AppLovinAdsAdapter::ShowBanner() {
    if (_banner) _banner->Show(_adsUnit.bannerId);
}

void AppLovinAdsAdapter::HideBanner() {
    if (_banner) _banner->Hide(_adsUnit.bannerId);
}

MaxRect AppLovinAdsAdapter::GetBannerLayout() const {
    return _banner ? _banner->GetLayout(_adsUnit.bannerId) : MaxRect{};
}

}  // namespace game::services
