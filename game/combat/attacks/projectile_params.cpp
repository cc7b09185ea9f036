/*
 * Reads projectile settings from data and refuses those with which a flight could not end
 * properly. FromField takes the fields one by one, and each motion curve goes through
 * FirstTimeNotOneAfterEnd before it is accepted.
 */
#include "game/combat/attacks/projectile_params.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/data/field.h"

namespace game::combat {
namespace {

bool IsOne(float v) { return std::fabs(v - 1.0f) <= 1e-6f; }

engine::animation::AnimationCurve ReadMotionCurve(const engine::data::Field& parent, std::string_view key) {
    const engine::data::Field f = parent[key];
    auto curve = f.As<engine::animation::AnimationCurve>();
    if (curve.Empty()) f.Fail("a motion curve needs at least one key");
    // The times tested start at 1, so a negative result cannot be mistaken for a bad time.
    const float bad = FirstTimeNotOneAfterEnd(curve);
    if (bad >= 0)
        f.Fail(fmt::format("a motion curve must be 1 from t = 1 on, or the projectile never lands (t = {} gives {})",
                           bad, curve.Evaluate(bad)));
    return curve;
}

ViewTemplate ReadView(const engine::data::Field& parent, std::string_view key) {
    const engine::data::Field f = parent[key];
    ViewTemplate view{f.AsString()};
    if (view.Empty()) f.Fail("names no template");
    return view;
}

}  // namespace

float FirstTimeNotOneAfterEnd(const engine::animation::AnimationCurve& curve) {
    // Every key from 1 on, and a fine sampling between them and a little past the last: Hermite
    // segments with equal values still bulge when their tangents are not flat.
    std::vector<float> times{1.0f};
    for (const auto& k : curve.Keys())
        if (k.time >= 1.0f) times.push_back(k.time);
    // With a last key at 1.5 the end is 2.0 and the samples lie 1/64 apart; with no key past 1 it
    // is 1.5 and they lie 1/128 apart.
    const float end = std::max(1.0f, curve.EndTime()) + 0.5f;
    constexpr int kSamples = 64;
    for (int i = 1; i <= kSamples; ++i) times.push_back(1.0f + (end - 1.0f) * static_cast<float>(i) / kSamples);
    // Sorted so that the time returned is the earliest bad one among those tested.
    std::sort(times.begin(), times.end());
    for (float t : times)
        if (!IsOne(curve.Evaluate(t))) return t;
    return -1.0f;
}

void FromField(const engine::data::Field& field, ProjectileParams& out) {
    field.RejectUnknown({"projectileView", "duration", "triggerVfx", "motionXCurve", "motionYCurve", "motionZCurve"});
    out.projectileView = ReadView(field, "projectileView");
    out.duration = field.Get<float>("duration", engine::data::Above(0.0f));
    // The effect is optional: when the field gives none, the name in out is left as it was.
    if (auto vfx = field.GetOr<std::optional<std::string>>("triggerVfx", std::nullopt)) out.triggerVfx.name = *vfx;
    out.motionXCurve = ReadMotionCurve(field, "motionXCurve");
    out.motionYCurve = ReadMotionCurve(field, "motionYCurve");
    out.motionZCurve = ReadMotionCurve(field, "motionZCurve");
}

// The combo adds no level of its own in the data: its projectile's fields stand directly in the
// list element.
void FromField(const engine::data::Field& field, ProjectileCombo& out) { FromField(field, out.projectileParams); }

}  // namespace game::combat
