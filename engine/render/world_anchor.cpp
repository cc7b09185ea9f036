/*
 * Projects world points onto the canvas for anchored UI. Without a target, or with the point not
 * in front, Update clears onScreen and leaves canvasPosition at its last value.
 */
#include "engine/render/world_anchor.h"

namespace engine::render {

std::optional<ui::Vec2> WorldToCanvas(const CameraView& camera, const Vec3& world) {
    if (!InFront(camera, world)) return std::nullopt;
    const Vec3 screen = WorldToScreen(camera, world);
    return ui::Vec2{screen.x, screen.y};
}

void WorldAnchor::Update(const CameraView& camera) {
    if (!target) {
        onScreen = false;
        return;
    }
    const auto point = WorldToCanvas(camera, target->Position() + offset);
    onScreen = point.has_value();
    if (point) canvasPosition = *point;
}

}  // namespace engine::render
