#pragma once
#include "engine/tasks/task.h"
#include "game/services/max_sdk_stand_in.h"

namespace game::services {

class IAdsService {
public:
    virtual ~IAdsService() = default;
    virtual bool IsAdsEnabled() const = 0;
    virtual bool IsInterstitialAvailable() const = 0;
    virtual bool IsRewardedAvailable() const = 0;
    virtual engine::tasks::Task<void> Bootstrap() = 0;
    // Whether the ad was shown (and, for a rewarded one, watched to the end).
    virtual engine::tasks::Task<bool> TryShowInterstitial() = 0;
    virtual engine::tasks::Task<bool> TryShowRewarded() = 0;
    virtual void ShowDebugMenu() {}
    virtual void ShowBanner() {}
    virtual void HideBanner() {}
    virtual MaxRect GetBannerLayout() const { return {}; }
    virtual void SetAdsEnabled(bool state) = 0;
};

}  // namespace game::services
