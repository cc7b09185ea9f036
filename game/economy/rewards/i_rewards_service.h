#pragma once
#include <memory>
#include <string_view>

#include "game/common/i_timer.h"
#include "game/model/reward.h"

namespace game::economy {

// What other systems ask of the rewards service about waiting rewards (the slot machine's energy
// label reads the refill's timer).
class IRewardsService {
public:
    virtual ~IRewardsService() = default;

    // The timer of this very reward object, which must be waiting: std::out_of_range otherwise.
    virtual std::shared_ptr<common::ITimer> GetTimer(const model::Reward& reward) const = 0;
    // The timer of the first waiting reward whose id equals `id`, or null.
    virtual std::shared_ptr<common::ITimer> GetTimer(std::string_view id) const = 0;
};

}  // namespace game::economy
