#pragma once
#include <optional>

#include "engine/scene/math.h"
#include "engine/ui/geometry.h"

// Projection between the world and a camera's picture. Screen points are in the viewport's own
// units (canvas units for the main camera, target pixels for an off-screen one), y downwards.
// A camera looks along its rotation's +z with +y up, so a side view of a field whose forward
// axis is +z is a camera turned -90 degrees about y.
namespace engine::render {

using scene::Quat;
using scene::Vec3;

struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length
    Vec3 At(float distance) const { return origin + direction * distance; }
};

struct CameraView {
    Vec3 position{0, 0, -10};
    Quat rotation{};
    bool orthographic = true;
    float orthographicSize = 5;  // half the picture's height in world units
    float fieldOfView = 60;      // vertical, degrees (perspective)
    float nearClip = 0.3f;
    float farClip = 1000;
    ui::Rect viewport{0, 0, 540, 960};

    Vec3 Right() const { return rotation * Vec3{1, 0, 0}; }
    Vec3 Up() const { return rotation * Vec3{0, 1, 0}; }
    Vec3 Forward() const { return rotation * Vec3{0, 0, 1}; }
    // Screen units per world unit at a depth (constant for orthographic cameras).
    float PixelsPerUnit(float depth) const;
};

// x, y on the screen and z the depth in front of the camera (negative: behind it).
Vec3 WorldToScreen(const CameraView& camera, const Vec3& world);
// The world point at a screen point and depth in front of the camera.
Vec3 ScreenToWorld(const CameraView& camera, ui::Vec2 screen, float depth);
Ray ScreenPointToRay(const CameraView& camera, ui::Vec2 screen);
bool InFront(const CameraView& camera, const Vec3& world);

// Where a ray meets the plane through a point with the given normal; nullopt when parallel or
// behind the ray's origin.
std::optional<float> IntersectPlane(const Ray& ray, const Vec3& point, const Vec3& normal);

}  // namespace engine::render
