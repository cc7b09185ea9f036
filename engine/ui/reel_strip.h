#pragma once
#include "engine/animation/animation_curve.h"
#include "engine/ui/tween.h"

namespace engine::ui {

// A reel: items laid end to end round a loop. Its position is unbounded and normalised, one
// whole unit a whole turn, so a spin that lowers it by three turns the strip three times and
// still stops on the same face it would have reached directly. Position k / count shows item k
// in the window's centre; lowering the position moves the items down.
class ReelStrip {
public:
    float Position() const { return _position; }
    void SetPosition(float position) { _position = position; }
    // The position folded into [0, 1).
    float Wrapped() const;

    // The item nearest to the window's centre (0 when there are none).
    int Face(int count) const;
    // The position that centres item `index` within the turn `cycle`.
    static float FacePosition(int cycle, int index, int count);
    // Where item `index` sits, in item heights from the window's centre (positive: below), folded
    // into [-count / 2, count / 2) so that the neighbours either side of the wrap are drawn too.
    float ItemOffset(int index, int count) const;

    // Tweens the position to `to` over `seconds` along `curve` (progress 0..1, ending at 1),
    // tied to this strip as target.
    Tween TweenTo(TweenRunner& runner, float to, float seconds, animation::AnimationCurve curve);

private:
    float _position = 0;
};

}  // namespace engine::ui
