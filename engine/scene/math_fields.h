#pragma once
#include "engine/data/field.h"
#include "engine/scene/math.h"

// Positions and scales are written [x, y, z]; rotations either as Euler degrees [x, y, z] or as
// a quaternion {"x":..,"y":..,"z":..,"w":..}.
namespace engine::scene {

void FromField(const data::Field& field, Vec3& v);
void FromField(const data::Field& field, Quat& q);

}  // namespace engine::scene
