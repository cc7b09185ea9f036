#pragma once
#include "engine/scene/math.h"

namespace engine::render {

// The virtual follow camera: it trails its target at an offset, each axis eased by a spring so
// that the team's steps forward read as a smooth pan rather than a jump.
class FollowCamera {
public:
    scene::Vec3 offset{0, 2, -10};
    scene::Vec3 damping{0.5f, 0.5f, 0.5f};  // seconds to close most of the gap, per axis; 0: at once

    // The camera's new position after dt seconds of following target.
    scene::Vec3 Follow(const scene::Vec3& current, const scene::Vec3& target, float dt);
    // Jumps to the target (a new battle, a teleport).
    scene::Vec3 Snap(const scene::Vec3& target);
    const scene::Vec3& Velocity() const { return _velocity; }

private:
    scene::Vec3 _velocity{};
};

}  // namespace engine::render
