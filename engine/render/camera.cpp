/*
 * Converts between world positions and screen pixels and casts picking rays. PixelsPerUnit holds
 * the scale that both directions share, so WorldToScreen and ScreenToWorld undo each other
 * wherever that scale is not 0.
 */
#include "engine/render/camera.h"

#include <cmath>
#include <numbers>

namespace engine::render {

float CameraView::PixelsPerUnit(float depth) const {
    if (orthographic) return viewport.height / (2 * (orthographicSize > 0 ? orthographicSize : 1));
    // Dividing by 360 halves the angle and turns degrees into radians: 90 degrees gives tan 45 =
    // 1, so a 960-pixel viewport shows 48 pixels per unit at depth 10.
    float half = std::tan(fieldOfView * std::numbers::pi_v<float> / 360.0f);
    if (depth <= 1e-6f || half <= 0) return 0;
    return viewport.height / (2 * half * depth);
}

Vec3 WorldToScreen(const CameraView& c, const Vec3& world) {
    Vec3 d = world - c.position;
    float cx = scene::Dot(d, c.Right());
    float cy = scene::Dot(d, c.Up());
    float cz = scene::Dot(d, c.Forward());
    float k = c.PixelsPerUnit(cz);
    ui::Vec2 centre = c.viewport.Center();
    // Screen y grows downwards, hence the minus; z carries the depth that ScreenToWorld needs.
    return {centre.x + cx * k, centre.y - cy * k, cz};
}

Vec3 ScreenToWorld(const CameraView& c, ui::Vec2 screen, float depth) {
    float k = c.PixelsPerUnit(depth);
    // Avoids dividing by a zero scale.
    if (k == 0) return c.position + c.Forward() * depth;
    ui::Vec2 centre = c.viewport.Center();
    float cx = (screen.x - centre.x) / k;
    float cy = -(screen.y - centre.y) / k;
    return c.position + c.Right() * cx + c.Up() * cy + c.Forward() * depth;
}

Ray ScreenPointToRay(const CameraView& c, ui::Vec2 screen) {
    if (c.orthographic) return {ScreenToWorld(c, screen, c.nearClip), c.Forward()};
    Vec3 through = ScreenToWorld(c, screen, 1);
    Vec3 dir = through - c.position;
    float len = dir.Length();
    // Unit length makes IntersectPlane's result a distance.
    return {c.position, len > 0 ? dir / len : c.Forward()};
}

bool InFront(const CameraView& c, const Vec3& world) {
    return scene::Dot(world - c.position, c.Forward()) >= c.nearClip;
}

std::optional<float> IntersectPlane(const Ray& ray, const Vec3& point, const Vec3& normal) {
    float denom = scene::Dot(ray.direction, normal);
    if (std::abs(denom) < 1e-6f) return std::nullopt;
    float t = scene::Dot(point - ray.origin, normal) / denom;
    // A negative t puts the plane behind the origin.
    if (t < 0) return std::nullopt;
    return t;
}

}  // namespace engine::render
