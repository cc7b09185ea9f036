#include "engine/render/side_view.h"

namespace engine::render {

scene::Quat SideViewRotation() { return scene::Quat::Euler(0, -90, 0); }

bool MirroredInView(const CameraView& camera, const scene::Quat& rotation) {
    // Below this a facing is taken as along the view axis, where mirroring would flicker.
    constexpr float kAcross = 1e-3f;
    return scene::Dot(rotation * Vec3{0, 0, 1}, camera.Right()) < -kAcross;
}

}  // namespace engine::render
