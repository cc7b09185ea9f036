#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/model/reward.h"

namespace game::economy {

using RewardPtr = std::shared_ptr<model::Reward>;
using RewardList = std::vector<RewardPtr>;

// A bundle: every nested reward in order, each granted if it is due (one that is not is simply not
// granted). Always answers granted.
class ComplexReward final : public model::Reward {
public:
    static constexpr std::string_view kKindName = "ComplexReward";

    ComplexReward() = default;
    ComplexReward(std::string id, std::int64_t awardTime, RewardList rewards)
        : Reward(std::move(id), awardTime, 0), _rewards(std::move(rewards)) {}

    std::string_view KindName() const override { return kKindName; }
    const RewardList& Rewards() const { return _rewards; }
    void SetRewards(RewardList rewards) { _rewards = std::move(rewards); }

    using Reward::Receive;
    bool Receive() override {
        for (const auto& reward : _rewards)
            if (reward) reward->Receive();
        return true;
    }

private:
    RewardList _rewards;
};

}  // namespace game::economy
