/*
 * Fills the ads interface without any ad network: availability is false, and the tasks are
 * returned with their results already set. The enabled flag is its only state.
 */
#pragma once
#include "engine/di/inject.h"
#include "engine/tasks/task.h"
#include "game/services/i_ads_service.h"

namespace game::services {

// Stand-in until advertising is built: initialised at once, never has an ad to show.
class AdsServiceStandIn final : public IAdsService {
public:
    using Interfaces = engine::di::Interfaces<IAdsService>;
    bool IsAdsEnabled() const override { return _isAdsEnabled; }
    bool IsInterstitialAvailable() const override { return false; }
    bool IsRewardedAvailable() const override { return false; }
    engine::tasks::Task<void> Bootstrap() override { return engine::tasks::CompletedTask(); }
    engine::tasks::Task<bool> TryShowInterstitial() override { return engine::tasks::FromResult(false); }
    engine::tasks::Task<bool> TryShowRewarded() override { return engine::tasks::FromResult(false); }
    // Remembered only so that IsAdsEnabled reports the last state set; the show methods return
    // false whichever value it holds.
    void SetAdsEnabled(bool state) override { _isAdsEnabled = state; }

private:
    bool _isAdsEnabled = true;
};

}  // namespace game::services
