#pragma once
#include <string>

#include "engine/signals/connection.h"
#include "engine/tasks/completion_source.h"
#include "engine/tasks/scheduler.h"
#include "game/services/base_app_lovin_ad.h"

namespace game::services {

// The rewarded ad of one unit. From the first Load on, the ad is always loading, loaded or
// showing: every close and every failure starts the next load, and failed loads back off
// min(n², 60) seconds (n failures in a row) on the loop's update time.
//
//   loading --loaded--> ready --TryShow--> showing --reward?--> hidden: yields the reward, reloads
//   loading --failed--> back-off, loading                showing --display failed--> false, reloads
//
// A show that starts clears the reward of any earlier one, and a TryShow while one shows yields
// false at once rather than replacing the pending show.
class AppLovinRewarded final : public BaseAppLovinAd {
public:
    AppLovinRewarded(IAnalyticsService& analyticsService, MaxSdkStandIn& sdk, engine::tasks::Scheduler& scheduler);

    AdFormat Format() const override { return AdFormat::Rewarded; }
    void Load(const std::string& adUnitId);
    bool IsReady(const std::string& adUnitId) const { return !_showing && _sdk.IsRewardedAdReady(adUnitId); }
    // True only when the reward came before the ad closed.
    engine::tasks::Task<bool> TryShow(std::string adUnitId);

    int LoadErrorsCount() const { return _loadErrorsCount; }
    bool IsRewarded() const { return _isRewarded; }
    bool IsShowing() const { return _showing; }

private:
    engine::tasks::Task<void> LoadAfterBackOff(std::string adUnitId);
    void Complete(bool result);

    MaxSdkStandIn& _sdk;
    engine::tasks::Scheduler& _scheduler;
    bool _isRewarded = false;
    int _loadErrorsCount = 0;
    bool _showing = false;
    engine::tasks::CompletionSource<bool> _showCompletion;
    engine::signals::Connection _subscriptions[8];
    engine::tasks::TaskScope _tasks;  // last: a waiting load goes first
};

}  // namespace game::services
