#pragma once
#include <vector>

#include "engine/animation/animation_curve.h"
#include "game/combat/abilities/view_spawner.h"

namespace engine::data {
class Field;
}

namespace game::combat {

// How one projectile flies: its template, the flight's length, the effect played where it lands
// (may be empty) and three curves over the normalised flight time that multiply the world
// coordinates of the straight flight. Every curve must be 1 from t = 1 on, or the projectile
// never reaches its end.
//
//   {"projectileView": "projectiles/arrow", "duration": 0.4, "triggerVfx": "vfx/hit_wind",
//    "motionXCurve": [[0, 1], [1, 1]], "motionYCurve": [[0, 1], [0.5, 1.6], [1, 1]],
//    "motionZCurve": [[0, 1], [1, 1]]}
struct ProjectileParams {
    ViewTemplate projectileView;
    float duration = 1;  // seconds, above 0
    ViewTemplate triggerVfx;
    engine::animation::AnimationCurve motionXCurve, motionYCurve, motionZCurve;
};

// One projectile per combo value: entry 0 for combo 1, 1 for 2, 2 for 3.
struct ProjectileCombo {
    ProjectileParams projectileParams;
};

// Rejected: a duration that is not above 0, a missing or empty view, and a curve that is not 1
// from t = 1 on (the error names the curve's field).
void FromField(const engine::data::Field& field, ProjectileParams& out);
void FromField(const engine::data::Field& field, ProjectileCombo& out);

// Where from t = 1 on the curve is not 1 (within a millionth of it), or a negative value when
// it is 1 throughout.
float FirstTimeNotOneAfterEnd(const engine::animation::AnimationCurve& curve);

}  // namespace game::combat
