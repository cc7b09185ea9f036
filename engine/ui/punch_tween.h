#pragma once
#include "engine/ui/rect_transform.h"
#include "engine/ui/tween.h"

namespace engine::ui {

// A punch: the value swings round its rest point `vibrato` times over the tween, each swing
// smaller than the last, and comes to rest exactly where it began. `elasticity` (0..1) is how far
// the swings go back past the rest point (0: never, 1: as far as forward).
struct PunchSettings {
    Vec2 force{1.1f, 1.1f};
    float duration = 0.25f;
    int vibrato = 10;
    float elasticity = 1;
};

// The offset from rest at progress t (0..1), as a fraction of the force: 0 at both ends.
float PunchWave(float t, int vibrato, float elasticity);

// Punches the rect's scale by the force (added to its scale when the punch starts). Stop any
// running punch of the same rect first (StopPunch), so the scale rests where it should.
Tween DoPunchScale(TweenRunner& runner, RectTransform& rect, const PunchSettings& settings);

// Kills the tween (when running) and puts the scale back to `rest`.
void StopPunch(Tween& tween, RectTransform* rect, Vec2 rest);

}  // namespace engine::ui
