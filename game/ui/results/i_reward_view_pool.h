#pragma once
#include <string_view>

#include "engine/scene/transform.h"
#include "game/economy/views/reward_view.h"

namespace game::ui {

// The shared pool of views lives with the battle's units; the victory screen takes its reward
// views from it through this.
class IRewardViewPool {
public:
    virtual ~IRewardViewPool() = default;
    // A view of the template (a data reference such as "templates/reward_view.json") under
    // parent, or null, logged, when the template cannot be read or holds no reward view.
    virtual economy::RewardView* Spawn(std::string_view templateReference, engine::scene::Transform* parent) = 0;
};

}  // namespace game::ui
