#pragma once
#include <cstdint>
#include <string>

#include "engine/random/random.h"
#include "game/economy/rewards/complex_reward.h"

namespace game::economy {

// One of several rewards, picked once at construction (each equally likely, one draw of the shared
// generator); granting grants the picked one. AwardAmount is the picked one's.
class RandomReward final : public model::Reward {
public:
    static constexpr std::string_view kKindName = "RandomReward";

    RandomReward() = default;
    RandomReward(std::string id, std::int64_t awardTime, RewardList rewards, engine::random::IRandom& random)
        : Reward(std::move(id), awardTime, 0), _rewards(std::move(rewards)) {
        if (!_rewards.empty())
            _selectedReward = _rewards[static_cast<std::size_t>(random.Range(0, static_cast<int>(_rewards.size())))];
    }

    std::string_view KindName() const override { return kKindName; }
    const RewardList& Rewards() const { return _rewards; }
    void SetRewards(RewardList rewards) { _rewards = std::move(rewards); }
    const RewardPtr& SelectedReward() const { return _selectedReward; }
    void SetSelectedReward(RewardPtr reward) { _selectedReward = std::move(reward); }

    int AwardAmount() const override { return _selectedReward ? _selectedReward->AwardAmount() : Reward::AwardAmount(); }

    using Reward::Receive;
    bool Receive() override {
        if (_selectedReward) _selectedReward->Receive();
        return true;
    }

private:
    RewardList _rewards;
    RewardPtr _selectedReward;
};

}  // namespace game::economy
