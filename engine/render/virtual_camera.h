#pragma once
#include "engine/render/follow_camera.h"
#include "engine/scene/math.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace engine::render {

// The rotation whose +z looks along `forward` with +y kept up (identity for a zero vector).
scene::Quat LookRotation(const scene::Vec3& forward);

// A follow camera that drives a real camera's transform: it trails its follow target (through the
// spring of FollowCamera) and, when it has one, turns to face its look-at target. A target that
// is destroyed is simply no longer followed.
class VirtualCamera {
public:
    FollowCamera body;

    void SetFollow(scene::SceneObject* target) { _follow = target; }
    void SetLookAt(scene::SceneObject* target) { _lookAt = target; }
    scene::SceneObject* Follow() const { return _follow.Get(); }
    scene::SceneObject* LookAt() const { return _lookAt.Get(); }

    // One frame of following.
    void Drive(scene::Transform& camera, float dt);
    // Straight onto the follow target (a new battle).
    void Snap(scene::Transform& camera);

private:
    void Aim(scene::Transform& camera) const;

    scene::Ref<scene::SceneObject> _follow;
    scene::Ref<scene::SceneObject> _lookAt;
};

}  // namespace engine::render
