/*
 * Maps an unbounded reel position to faces and item offsets by folding it into a single turn, and
 * tweens the raw position so whole turns are kept.
 */
#include "engine/ui/reel_strip.h"

#include <cmath>

namespace engine::ui {

float ReelStrip::Wrapped() const {
    // Floor rather than truncation keeps negative positions in range: -0.25 becomes 0.75.
    float r = _position - std::floor(_position);
    // Rounding can land a value just under a whole number on 1.
    return r >= 1.0f ? 0.0f : r;
}

int ReelStrip::Face(int count) const {
    if (count <= 0) return 0;
    int face = static_cast<int>(std::lround(Wrapped() * static_cast<float>(count)));
    // Rounding can reach count itself: 0.9 of 4 items is 3.6, rounds to 4 and wraps to item 0.
    return face % count;
}

float ReelStrip::FacePosition(int cycle, int index, int count) {
    if (count <= 0) return static_cast<float>(cycle);
    return static_cast<float>(cycle) + static_cast<float>(index) / static_cast<float>(count);
}

float ReelStrip::ItemOffset(int index, int count) const {
    if (count <= 0) return 0;
    const float n = static_cast<float>(count);
    float offset = static_cast<float>(index) - Wrapped() * n;
    // Folds to the nearer side: item 3 of 4 at position 0 has offset 3, becomes -1 and sits just
    // above the centre.
    offset -= n * std::floor((offset + n / 2) / n);
    return offset;
}

Tween ReelStrip::TweenTo(TweenRunner& runner, float to, float seconds, animation::AnimationCurve curve) {
    // Both callbacks hold this, so the strip must stay at its address while the tween runs.
    Tween tween = runner.To<float>([this] { return _position; }, [this](float p) { _position = p; }, to, seconds);
    if (!curve.Empty()) tween.SetEase(std::move(curve));
    tween.SetTarget(this);
    return tween;
}

}  // namespace engine::ui
