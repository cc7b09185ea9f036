/*
 * Puts the ads interface on top of a mediation SDK by owning one wrapper per ad format. The
 * wrappers start out null. Config, analytics and the SDK are held as references, so whatever
 * supplies them has to outlive the adapter. The debug menu and the consent query go straight to
 * the SDK and need no wrapper.
 */
#pragma once
#include <memory>

#include "engine/di/inject.h"
#include "engine/loop/main_loop.h"
#include "engine/signals/connection.h"
#include "engine/tasks/completion_source.h"
#include "game/services/ads_config.h"
#include "game/services/app_lovin_interstitial.h"
#include "game/services/app_lovin_rewarded.h"
#include "game/services/i_ads_adapter.h"
#include "game/services/i_analytics_service.h"

namespace game::services {

// The mediation adapter. Initialize makes all three format wrappers (so the interstitial and
// banner calls have something to act on) but loads only the rewarded ad, once the SDK reports
// itself initialised.
class AppLovinAdsAdapter final : public IAdsAdapter {
public:
    using Interfaces = engine::di::Interfaces<IAdsAdapter>;
    using Inject = engine::di::Inject<const AdsConfig&, IAnalyticsService&, MaxSdkStandIn&, engine::loop::MainLoop&>;
    AppLovinAdsAdapter(const AdsConfig& config, IAnalyticsService& analyticsService, MaxSdkStandIn& sdk,
                       engine::loop::MainLoop& loop);

    engine::tasks::Task<bool> Initialize() override;
    engine::tasks::Task<bool> TryShowInterstitial() override;
    bool IsInterstitialAvailable() const override;
    engine::tasks::Task<bool> TryShowRewarded() override;
    bool IsRewardedAvailable() const override;
    void ShowBanner() override;
    void HideBanner() override;
    MaxRect GetBannerLayout() const override;
    void ShowDebugMenu() override { _sdk.ShowMediationDebugger(); }
    bool HasUserConsent() const override { return _sdk.HasUserConsent(); }

    // Null as long as the rewarded wrapper has not been made. The adapter keeps ownership, so a
    // caller must not delete the pointer or hold it past the adapter's life.
    AppLovinRewarded* Rewarded() const { return _rewarded.get(); }

private:
    const AdsConfig& _config;
    IAnalyticsService& _analyticsService;
    MaxSdkStandIn& _sdk;
    engine::tasks::Scheduler& _scheduler;
    AdsUnitsIds _adsUnit;
    std::unique_ptr<AppLovinInterstitial> _interstitial;
    std::unique_ptr<AppLovinRewarded> _rewarded;
    std::unique_ptr<AppLovinBanner> _banner;
    // Declared last, so it is destroyed before the wrappers above it.
    engine::signals::Connection _sdkInitialized;
};

}  // namespace game::services
