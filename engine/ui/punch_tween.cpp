/*
 * Plays a fading sine on a rect's scale through a linear 0..1 tween: each step turns progress into
 * a signed fraction of the force and adds it to the scale captured at the start.
 */
#include "engine/ui/punch_tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/scene/ref.h"

namespace engine::ui {

float PunchWave(float t, int vibrato, float elasticity) {
    t = std::clamp(t, 0.0f, 1.0f);
    const int swings = std::max(vibrato, 1);
    // Each swing is half a sine wave. With vibrato 2, t = 0.25 gives 1 * 0.75 = 0.75, and t = 0.75
    // gives -1 * 0.25 = -0.25, which elasticity then scales.
    const float wave = std::sin(std::numbers::pi_v<float> * static_cast<float>(swings) * t);
    const float decay = 1 - t;
    const float value = wave * decay;
    return value < 0 ? value * std::clamp(elasticity, 0.0f, 1.0f) : value;
}

Tween DoPunchScale(TweenRunner& runner, RectTransform& rect, const PunchSettings& settings) {
    scene::Ref<RectTransform> ref(rect);
    const Vec2 rest = rect.Scale();
    const PunchSettings s = settings;
    return runner
        .To(0.0f, 1.0f, s.duration,
            [ref, rest, s](float t) {
                if (auto* r = ref.Get()) {
                    const float w = PunchWave(t, s.vibrato, s.elasticity);
                    r->SetScale({rest.x + s.force.x * w, rest.y + s.force.y * w});
                }
            })
        .SetEase(Ease::Linear)
        .SetTarget(&rect);
}

void StopPunch(Tween& tween, RectTransform* rect, Vec2 rest) {
    // The tween is killed before the scale is written, so no later step overwrites the rest value.
    tween.Kill();
    tween = Tween();
    if (rect) rect->SetScale(rest);
}

}  // namespace engine::ui
