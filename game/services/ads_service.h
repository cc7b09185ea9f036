#pragma once
#include <cstdint>
#include <limits>

#include "engine/di/inject.h"
#include "engine/loop/clock.h"
#include "game/services/i_ads_adapter.h"
#include "game/services/i_ads_service.h"
#include "game/services/i_remote_config_service.h"

namespace game::services {

// The game's ads: the rewarded ad whenever asked (the low-energy refill), interstitials only when
// ads are enabled and not sooner than the remote "interDelayAfterRewardInSeconds" after a
// rewarded show, the banner only when ads are enabled.
class AdsService final : public IAdsService {
public:
    static constexpr std::int64_t kDefaultInterDelaySeconds = 30;
    using Interfaces = engine::di::Interfaces<IAdsService>;
    using Inject = engine::di::Inject<IAdsAdapter&, IRemoteConfigService&, engine::loop::IWallClock&>;
    AdsService(IAdsAdapter& adsAdapter, IRemoteConfigService& remoteConfigService, engine::loop::IWallClock& clock)
        : _adsAdapter(adsAdapter), _remoteConfigService(remoteConfigService), _clock(clock) {}

    bool IsAdsEnabled() const override { return _isAdsEnabled; }
    bool IsInterstitialAvailable() const override { return _adsAdapter.IsInterstitialAvailable(); }
    bool IsRewardedAvailable() const override { return _adsAdapter.IsRewardedAvailable(); }
    // Reads the delay, then waits for the adapter (which completes only when the SDK comes up).
    engine::tasks::Task<void> Bootstrap() override;
    engine::tasks::Task<bool> TryShowInterstitial() override;
    engine::tasks::Task<bool> TryShowRewarded() override;
    void ShowDebugMenu() override { _adsAdapter.ShowDebugMenu(); }
    void ShowBanner() override {
        if (_isAdsEnabled) _adsAdapter.ShowBanner();
    }
    void HideBanner() override { _adsAdapter.HideBanner(); }
    MaxRect GetBannerLayout() const override { return _adsAdapter.GetBannerLayout(); }
    void SetAdsEnabled(bool state) override;

    std::int64_t InterAfterRewardDelay() const { return _interAfterRewardDelay; }

private:
    IAdsAdapter& _adsAdapter;
    IRemoteConfigService& _remoteConfigService;
    engine::loop::IWallClock& _clock;
    std::int64_t _interAfterRewardDelay = kDefaultInterDelaySeconds;
    std::int64_t _rewardedLastShowTimeMs = std::numeric_limits<std::int64_t>::min();
    bool _isAdsEnabled = true;
};

}  // namespace game::services
