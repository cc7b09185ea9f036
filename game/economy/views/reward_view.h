#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/tasks/completion_source.h"
#include "engine/tasks/task.h"
#include "game/economy/views/i_reward_animator.h"
#include "game/economy/views/pooled_view.h"
#include "game/model/reward.h"

namespace game::economy {

// The logic of a granted reward's view on the result screens: the amount as text, and clips that
// the screen awaits. Reused through the pool: Initialize sets everything a reward shows, and
// despawning ends a clip still awaited (its task fails as cancelled) so no continuation outlives
// the spawn.
class RewardView : public PooledView {
public:
    void SetAnimator(IRewardAnimator* animator) { _animator = animator; }

    // The text shows AwardAmount in decimal.
    virtual void Initialize(const model::Reward& reward);
    const std::string& RewardText() const { return _rewardText; }

    // Plays the clip; the task completes when the clip calls ExitAnimation. Without an animator it
    // completes at once. A new clip ends the wait for the one before it.
    engine::tasks::Task<void> PlayAnimation(std::string_view name);
    // Called by the clip's "ExitAnimation" event.
    void ExitAnimation();

    void OnDespawned() override;

protected:
    void SetRewardText(std::string text) { _rewardText = std::move(text); }

private:
    IRewardAnimator* _animator = nullptr;
    std::string _rewardText;
    std::optional<engine::tasks::CompletionSource<>> _exit;
};

// "x" and the amount, with the item's icon when the reward is an item.
class ItemRewardView : public RewardView {
public:
    void Initialize(const model::Reward& reward) override;
    const std::string& RewardIcon() const { return _rewardIcon; }

protected:
    void SetRewardIcon(std::string icon) { _rewardIcon = std::move(icon); }

private:
    std::string _rewardIcon;
};

// "x" and the picked reward's amount, with its item's icon when the pick is an item.
class RandomRewardView : public ItemRewardView {
public:
    void Initialize(const model::Reward& reward) override;
};

// A bundle: the nested rewards' views go into RewardsContainer (a handle the screen sets).
class ComplexRewardView : public RewardView {
public:
    void SetRewardsContainer(void* container) { _rewardsContainer = container; }
    void* RewardsContainer() const { return _rewardsContainer; }

private:
    void* _rewardsContainer = nullptr;
};

}  // namespace game::economy
