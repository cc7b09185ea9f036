#pragma once
#include "engine/scene/math.h"
#include "engine/ui/geometry.h"

// The value types combat passes around: positions and rotations (carried through to the view
// pool, never composed here) and colours. The engine's own types, so nothing converts at the seam.
namespace game::combat {

using Vec3 = engine::scene::Vec3;
using Quat = engine::scene::Quat;
// RGBA floats in [0, 1], as designers write them: the interface's colour.
using Color = engine::ui::Color;

}  // namespace game::combat
