#pragma once
#include <optional>

#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"

// UI that stands over a point of the world (a health bar over a unit, a number over a hit): where
// that point falls on the canvas, taken afresh each frame so the UI follows as the point moves.
namespace engine::render {

// The canvas point of a world point seen by the main camera; none behind the camera, where the
// projection would mirror it onto the picture.
std::optional<ui::Vec2> WorldToCanvas(const CameraView& camera, const Vec3& world);

// A UI element kept on a transform's canvas point; hidden while the point is behind the camera or
// the transform is gone.
struct WorldAnchor {
    const scene::Transform* target = nullptr;
    Vec3 offset{};  // in world units, added to the target's position
    ui::Vec2 canvasPosition{};
    bool onScreen = false;

    void Update(const CameraView& camera);
};

}  // namespace engine::render
