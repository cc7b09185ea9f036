#pragma once
#include <nlohmann/json.hpp>

#include "engine/scene/math.h"

// Positions and scales are written [x, y, z]; rotations either as Euler degrees [x, y, z] or as
// a quaternion {"x":..,"y":..,"z":..,"w":..}.
namespace engine::scene {

void from_json(const nlohmann::json& j, Vec3& v);
void to_json(nlohmann::json& j, const Vec3& v);
void from_json(const nlohmann::json& j, Quat& q);
void to_json(nlohmann::json& j, const Quat& q);

}  // namespace engine::scene
