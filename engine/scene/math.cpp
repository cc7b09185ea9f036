/*
 * Builds, normalises and compares the rotations and vectors used by scene objects.
 */
#include "engine/scene/math.h"

#include <numbers>

namespace engine::scene {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
}

// Turning 90 degrees about y gives half = 45 degrees, so the result is about (0, 0.707, 0, 0.707).
// A zero axis gives no rotation instead of dividing by zero.
Quat Quat::AngleAxis(float degrees, const Vec3& axis) {
    float len = axis.Length();
    if (len <= 0) return Identity();
    Vec3 n = axis / len;
    float half = degrees * kDegToRad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::Euler(float xDegrees, float yDegrees, float zDegrees) {
    return AngleAxis(yDegrees, {0, 1, 0}) * AngleAxis(xDegrees, {1, 0, 0}) * AngleAxis(zDegrees, {0, 0, 1});
}

Quat Quat::Normalized() const {
    float len = std::sqrt(x * x + y * y + z * z + w * w);
    if (len <= 0) return Identity();
    return {x / len, y / len, z / len, w / len};
}

bool Approximately(const Vec3& a, const Vec3& b, float epsilon) { return (a - b).Length() <= epsilon; }

bool Approximately(const Quat& a, const Quat& b, float epsilon) {
    float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // For unit quaternions |d| is the cosine of half the angle between them, so 1e-4 accepts about
    // 1.6 degrees.
    return std::abs(std::abs(d) - 1.0f) <= epsilon;
}

}  // namespace engine::scene
