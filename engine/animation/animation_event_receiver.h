#pragma once
#include "engine/animation/animation_clip.h"

namespace engine::animation {

// A component on the animator's object that takes clip events. Each event goes to every receiver
// there, in component order; a receiver acts on the handler names it knows (compare
// event.handlerHash with a StringToHash computed once) and ignores the rest.
class IAnimationEventReceiver {
public:
    virtual ~IAnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const AnimationEvent& event) = 0;
};

}  // namespace engine::animation
