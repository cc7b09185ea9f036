#pragma once
#include "engine/tasks/task.h"
#include "game/services/max_sdk_stand_in.h"

namespace game::services {

class IAdsAdapter {
public:
    virtual ~IAdsAdapter() = default;
    // True once the mediation SDK has come up (it completes only then).
    virtual engine::tasks::Task<bool> Initialize() = 0;
    virtual engine::tasks::Task<bool> TryShowInterstitial() = 0;
    virtual bool IsInterstitialAvailable() const = 0;
    virtual engine::tasks::Task<bool> TryShowRewarded() = 0;
    virtual bool IsRewardedAvailable() const = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual MaxRect GetBannerLayout() const = 0;
    virtual void ShowDebugMenu() = 0;
    virtual bool HasUserConsent() const = 0;
};

}  // namespace game::services
