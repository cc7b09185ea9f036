#pragma once
#include <string_view>

#include "engine/animation/animator.h"
#include "engine/signals/connection.h"
#include "game/economy/views/i_reward_animator.h"
#include "game/economy/views/reward_view.h"

namespace game::economy {

// A reward view's clips on the view's own animator: Play enters the named state, and the clip's
// "ExitAnimation" event ends the view's wait. Lives as long as the view it serves; the event
// handler goes with it.
class AnimatorRewardAnimator final : public IRewardAnimator {
public:
    static constexpr std::string_view kExitAnimationHandler = "ExitAnimation";

    AnimatorRewardAnimator(engine::animation::Animator& animator, RewardView& view)
        : _animator(animator),
          _exit(animator.AddEventHandler(kExitAnimationHandler,
                                         [&view](const engine::animation::AnimationEvent&) { view.ExitAnimation(); })) {
        view.SetAnimator(this);
    }
    AnimatorRewardAnimator(const AnimatorRewardAnimator&) = delete;
    AnimatorRewardAnimator& operator=(const AnimatorRewardAnimator&) = delete;

    void Play(std::string_view name) override { _animator.Play(name); }

private:
    engine::animation::Animator& _animator;
    engine::signals::Connection _exit;
};

}  // namespace game::economy
