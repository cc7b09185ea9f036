#pragma once
#include <string_view>

namespace game::economy {

// The seam between a reward view and whatever plays its clips (the animator, once it drives UI
// clips). Play starts the named clip; the clip's "ExitAnimation" event calls back the view's
// ExitAnimation.
class IRewardAnimator {
public:
    virtual ~IRewardAnimator() = default;
    virtual void Play(std::string_view name) = 0;
};

}  // namespace game::economy
