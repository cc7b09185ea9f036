#pragma once
#include <cmath>

#include "engine/ui/geometry.h"

// The value types combat passes around: positions and rotations (carried through to the view
// pool, never composed here) and colours. Plain data, 32-bit floats, no SDL.
namespace game::combat {

struct Vec3 {
    float x = 0, y = 0, z = 0;

    static constexpr Vec3 Zero() { return {0, 0, 0}; }
    static constexpr Vec3 Up() { return {0, 1, 0}; }
    static constexpr Vec3 Forward() { return {0, 0, 1}; }

    constexpr Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vec3&) const = default;

    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    static float Distance(const Vec3& a, const Vec3& b) { return (a - b).Length(); }
};

// A unit quaternion; only carried through to the view pool, never composed here.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    static constexpr Quat Identity() { return {0, 0, 0, 1}; }
    constexpr bool operator==(const Quat&) const = default;
};

// RGBA floats in [0, 1], as designers write them: the interface's colour.
using Color = engine::ui::Color;

}  // namespace game::combat
