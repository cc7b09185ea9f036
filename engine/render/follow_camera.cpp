/*
 * Moves a position toward a target plus offset, one axis at a time; the spring velocities carry
 * over between Follow calls until Snap clears them.
 */
#include "engine/render/follow_camera.h"

#include "engine/ui/scroll_view_logic.h"

namespace engine::render {

scene::Vec3 FollowCamera::Follow(const scene::Vec3& current, const scene::Vec3& target, float dt) {
    scene::Vec3 goal = target + offset;
    auto axis = [dt](float c, float g, float& v, float damp) {
        if (damp <= 0) {
            // Zeroed so that an axis given damping again later starts from rest.
            v = 0;
            return g;
        }
        return ui::SmoothDamp(c, g, v, damp, dt);
    };
    return {axis(current.x, goal.x, _velocity.x, damping.x), axis(current.y, goal.y, _velocity.y, damping.y),
            axis(current.z, goal.z, _velocity.z, damping.z)};
}

scene::Vec3 FollowCamera::Snap(const scene::Vec3& target) {
    _velocity = {};
    return target + offset;
}

}  // namespace engine::render
