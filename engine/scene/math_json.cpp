/*
 * Converts vectors and rotations to and from nlohmann::json, which finds these functions by
 * argument-dependent lookup.
 */
#include "engine/scene/math_json.h"

#include <stdexcept>

namespace engine::scene {

void from_json(const nlohmann::json& j, Vec3& v) {
    if (!j.is_array() || j.size() != 3) throw std::invalid_argument("expected [x, y, z], got " + j.dump());
    v = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

void to_json(nlohmann::json& j, const Vec3& v) { j = nlohmann::json::array({v.x, v.y, v.z}); }

void from_json(const nlohmann::json& j, Quat& q) {
    if (j.is_object()) {
        // at() throws on a missing key, so a partial quaternion is refused rather than filled with
        // defaults.
        q = Quat{j.at("x").get<float>(), j.at("y").get<float>(), j.at("z").get<float>(), j.at("w").get<float>()}
                .Normalized();
        return;
    }
    Vec3 euler;
    from_json(j, euler);
    q = Quat::Euler(euler);
}

// Written as a quaternion, so reading it back needs no Euler conversion.
void to_json(nlohmann::json& j, const Quat& q) { j = {{"x", q.x}, {"y", q.y}, {"z", q.z}, {"w", q.w}}; }

}  // namespace engine::scene
