#pragma once
#include <string>

#include "engine/signals/connection.h"
#include "engine/tasks/completion_source.h"
#include "engine/tasks/scheduler.h"
#include "game/services/base_app_lovin_ad.h"

namespace game::services {

// The interstitial of one unit: loads and backs off as the rewarded ad does; a show yields true
// when the ad is dismissed, false when it fails to display.
class AppLovinInterstitial final : public BaseAppLovinAd {
public:
    AppLovinInterstitial(IAnalyticsService& analyticsService, MaxSdkStandIn& sdk, engine::tasks::Scheduler& scheduler);

    AdFormat Format() const override { return AdFormat::Interstitial; }
    void Load(const std::string& adUnitId);
    bool IsReady(const std::string& adUnitId) const { return !_showing && _sdk.IsInterstitialReady(adUnitId); }
    engine::tasks::Task<bool> TryShow(std::string adUnitId);
    int LoadErrorsCount() const { return _loadErrorsCount; }

private:
    engine::tasks::Task<void> LoadAfterBackOff(std::string adUnitId);
    void Complete(bool result);

    MaxSdkStandIn& _sdk;
    engine::tasks::Scheduler& _scheduler;
    int _loadErrorsCount = 0;
    bool _showing = false;
    engine::tasks::CompletionSource<bool> _showCompletion;
    engine::signals::Connection _subscriptions[6];
    engine::tasks::TaskScope _tasks;
};

// The banner: shown and hidden on request; only its revenue is reported.
class AppLovinBanner final : public BaseAppLovinAd {
public:
    AppLovinBanner(IAnalyticsService& analyticsService, MaxSdkStandIn& sdk);

    AdFormat Format() const override { return AdFormat::Banner; }
    void Show(const std::string& adUnitId);
    void Hide(const std::string& adUnitId) { _sdk.HideBanner(adUnitId); }
    MaxRect GetLayout(const std::string& adUnitId) const { return _sdk.GetBannerLayout(adUnitId); }
    void PreparePlacement(const std::string& adUnitId, const float (&color)[4], bool adaptive);

private:
    MaxSdkStandIn& _sdk;
    engine::signals::Connection _revenue;
};

}  // namespace game::services
