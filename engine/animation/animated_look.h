#pragma once

namespace engine::animation {

// The colour multiplier an animator puts on a part: 1,1,1,1 leaves the part's own colour.
struct AnimatedTint {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const AnimatedTint&) const = default;
};

// A component whose look a clip can drive (a sprite, an interface graphic, a group's alpha). The
// animator multiplies rather than replaces, so a colour the game sets (an element's tint) stays.
class IAnimatedLook {
public:
    virtual ~IAnimatedLook() = default;
    virtual void SetAnimatedTint(const AnimatedTint& tint) = 0;
    virtual AnimatedTint AnimatedTintValue() const = 0;
    // One of the look's frames (clamped to those it has); -1: its own picture.
    virtual void SetAnimatedFrame(int frame) = 0;
};

// A component that takes a part's animated placement in place of its Transform: an interface
// rectangle, whose drawing ignores the Transform. The values are relative to its own placement
// (offset in its own units, scale factors); zero offset, no turn and scale 1 leave it as set.
class IAnimatedPlacement {
public:
    virtual ~IAnimatedPlacement() = default;
    virtual void SetAnimatedPlacement(float offsetX, float offsetY, float rotationDegrees, float scaleX,
                                      float scaleY) = 0;
};

}  // namespace engine::animation
