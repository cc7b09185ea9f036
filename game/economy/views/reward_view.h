#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/animation/animator.h"
#include "engine/render/image.h"
#include "engine/render/text_label.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"
#include "engine/tasks/completion_source.h"
#include "engine/tasks/task.h"
#include "game/economy/views/i_reward_animator.h"
#include "game/economy/views/pooled_view.h"
#include "game/model/reward.h"

namespace game::economy {

class AnimatorRewardAnimator;

// A granted reward's view on the result screens (a pooled template): the amount as text, and
// clips that the screen awaits. Designer-set: "_rewardText" (a Text) and "_animator" (an
// Animator whose clips call ExitAnimation), both optional.
//
// Reused through the pool: Initialize sets everything a reward shows, and despawning ends a clip
// still awaited (its task fails as cancelled), so no continuation outlives the spawn.
class RewardView : public engine::scene::Component, public PooledView {
public:
    RewardView();
    ~RewardView() override;

    // Another player of clips than the designer-set animator (null: none).
    void SetAnimator(IRewardAnimator* animator) { _clips = animator; }

    // The text shows AwardAmount in decimal.
    virtual void Initialize(const model::Reward& reward);
    const std::string& RewardText() const { return _rewardTextValue; }

    // Plays the clip; the task completes when the clip calls ExitAnimation. Without an animator it
    // completes at once. A new clip ends the wait for the one before it.
    engine::tasks::Task<void> PlayAnimation(std::string_view name);
    // Called by the clip's "ExitAnimation" event.
    void ExitAnimation();

    void OnDespawned() override;
    void Awake() override;
    void FromJson(engine::scene::FieldReader& fields) override;

protected:
    void SetRewardText(std::string text);

private:
    engine::render::TextLabel* _rewardText = nullptr;
    engine::animation::Animator* _animator = nullptr;
    std::unique_ptr<AnimatorRewardAnimator> _animatorClips;
    IRewardAnimator* _clips = nullptr;
    std::string _rewardTextValue;
    std::optional<engine::tasks::CompletionSource<>> _exit;
};

// "x" and the amount, with the item's icon when the reward is an item. Adds "_rewardIcon" (an
// Image).
class ItemRewardView : public RewardView {
public:
    void Initialize(const model::Reward& reward) override;
    const std::string& RewardIcon() const { return _rewardIconValue; }
    void FromJson(engine::scene::FieldReader& fields) override;

protected:
    void SetRewardIcon(std::string icon);

private:
    engine::render::Image* _rewardIcon = nullptr;
    std::string _rewardIconValue;
};

// "x" and the picked reward's amount, with its item's icon when the pick is an item.
class RandomRewardView final : public ItemRewardView {
public:
    void Initialize(const model::Reward& reward) override;
};

// A bundle: the nested rewards' views go under "_rewardsContainer".
class ComplexRewardView final : public RewardView {
public:
    engine::scene::Transform* RewardsContainer() const { return _rewardsContainer; }
    void SetRewardsContainer(engine::scene::Transform* container) { _rewardsContainer = container; }
    void FromJson(engine::scene::FieldReader& fields) override;

private:
    engine::scene::Transform* _rewardsContainer = nullptr;
};

}  // namespace game::economy
