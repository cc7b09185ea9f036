#pragma once
#include "engine/render/virtual_camera.h"
#include "engine/scene/component.h"
#include "engine/scene/math.h"

namespace game::battle {

// How the battle is framed, set by the designer on the main camera's object: the follow camera
// trails the player's formation at `offset` (to its side and half the gap to the enemies ahead,
// so the heroes stand left of centre and the enemies facing them right of it), catches up with
// each step forward over `damping` seconds per axis, and always looks the way `rotation` (Euler
// degrees) says: side-on, tipped down a little so that a row further back stands higher on the
// screen and the bars of a formation's rows do not cover each other.
class FollowCameraSettings final : public engine::scene::Component {
public:
    engine::scene::Vec3 offset{12, -1.4f, 3.2f};
    engine::scene::Vec3 rotation{0, -90, 0};
    engine::scene::Vec3 damping{0.5f, 0.5f, 0.5f};

    void ApplyTo(engine::render::VirtualCamera& camera) const;
    engine::scene::Quat Rotation() const { return engine::scene::Quat::Euler(rotation.x, rotation.y, rotation.z); }
    void FromJson(engine::scene::FieldReader& fields) override;
};

}  // namespace game::battle
