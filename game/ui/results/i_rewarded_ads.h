#pragma once
#include "engine/tasks/task.h"

namespace game::ui {

// The one thing the low-energy screen asks of the ads service: show a rewarded ad and say
// whether it was watched to the end. The shell hands it the bound ads service.
class IRewardedAds {
public:
    virtual ~IRewardedAds() = default;
    virtual engine::tasks::Task<bool> TryShowRewarded() = 0;
};

}  // namespace game::ui
