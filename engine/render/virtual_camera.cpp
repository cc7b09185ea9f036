/*
 * Moves a camera after its follow target and turns it to its look-at target. Drive and Snap both
 * set the position before Aim, which measures the direction from there.
 */
#include "engine/render/virtual_camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::render {

scene::Quat LookRotation(const scene::Vec3& forward) {
    const float length = forward.Length();
    if (length <= 0) return scene::Quat::Identity();
    const scene::Vec3 d = forward / length;
    constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;
    const float yaw = std::atan2(d.x, d.z) * kDegrees;
    // Looking down is a positive pitch, hence the minus: (0, -1, 0) gives 90. The clamp keeps
    // rounding from pushing asin out of its range, which would yield NaN.
    const float pitch = -std::asin(std::clamp(d.y, -1.0f, 1.0f)) * kDegrees;
    return scene::Quat::Euler(pitch, yaw, 0);
}

void VirtualCamera::Drive(scene::Transform& camera, float dt) {
    if (auto* target = _follow.Get()) camera.SetPosition(body.Follow(camera.Position(), target->Transform().Position(), dt));
    Aim(camera);
}

void VirtualCamera::Snap(scene::Transform& camera) {
    if (auto* target = _follow.Get()) camera.SetPosition(body.Snap(target->Transform().Position()));
    Aim(camera);
}

void VirtualCamera::Aim(scene::Transform& camera) const {
    if (auto* target = _lookAt.Get()) {
        const scene::Vec3 to = target->Transform().Position() - camera.Position();
        if (to.Length() > 0) camera.SetRotation(LookRotation(to));
    }
}

}  // namespace engine::render
