/*
 * Computes easing curves and converts them to and from their names. Evaluate() clamps the time,
 * pins both ends and then picks a formula; the in-out curves are built from their "in" half by
 * InOut(), and the bounces from OutBounce(). The name table at the top feeds the enum lookups
 * through Entries(), so a new curve needs both an entry there and a case in Evaluate().
 */
#include "engine/ui/easing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine::ui {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;

// Four parabolas of equal steepness, each shifted in time and raised so that neighbours meet at 1.
// At t = 1/2.75 the first gives 1 and the second gives 0.25 + 0.75 = 1.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Plays the "in" curve at double speed and half height, then the same curve turned half round.
// With x * x, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
float InOut(float t, float (*in)(float)) {
    return t < 0.5f ? in(t * 2) * 0.5f : 1 - in((1 - t) * 2) * 0.5f;
}

float InPow(float t, float p) { return std::pow(t, p); }

constexpr data::EnumEntry<Ease> kNames[] = {
    {Ease::Linear, "Linear"},
    {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"},
    {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"},
    {Ease::InQuint, "InQuint"},
    {Ease::OutQuint, "OutQuint"},
    {Ease::InOutQuint, "InOutQuint"},
    {Ease::InExpo, "InExpo"},
    {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"},
    {Ease::InCirc, "InCirc"},
    {Ease::OutCirc, "OutCirc"},
    {Ease::InOutCirc, "InOutCirc"},
    {Ease::InBack, "InBack"},
    {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},
    {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"},
    {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBounce, "InBounce"},
    {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"},
};

}  // namespace

float Evaluate(Ease ease, float t) {
    // Time outside the range holds at an end. The circular curves rely on this too: t = 1.2 would
    // put a negative number under the square root.
    t = std::clamp(t, 0.0f, 1.0f);
    // Exact ends whatever the formula's rounding: a finished tween lands on its end value.
    if (t == 0.0f) return 0.0f;
    if (t == 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad: return InOut(t, [](float x) { return x * x; });
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1 - InPow(1 - t, 3);
        case Ease::InOutCubic: return InOut(t, [](float x) { return x * x * x; });
        case Ease::InQuart: return InPow(t, 4);
        case Ease::OutQuart: return 1 - InPow(1 - t, 4);
        case Ease::InOutQuart: return InOut(t, [](float x) { return InPow(x, 4); });
        case Ease::InQuint: return InPow(t, 5);
        case Ease::OutQuint: return 1 - InPow(1 - t, 5);
        case Ease::InOutQuint: return InOut(t, [](float x) { return InPow(x, 5); });
        // The formula does not reach 0 by itself: at t = 0 it would give 2^-10, about 0.001, and
        // OutExpo would stop as far short of 1. The early returns above close both gaps.
        case Ease::InExpo: return std::pow(2.0f, 10 * t - 10);
        case Ease::OutExpo: return 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo: return InOut(t, [](float x) { return std::pow(2.0f, 10 * x - 10); });
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc: return InOut(t, [](float x) { return 1 - std::sqrt(1 - x * x); });
        // Dips below 0 before rising, to about -0.09 at t = 0.5, so callers must accept results
        // outside 0 to 1 even though t is clamped.
        case Ease::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            float u = t - 1;
            return 1 + (kBack + 1) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack:
            // InOut() halves the dip, so the larger factor doubles it first: about 0.2 before
            // halving, 0.1 after, the same depth as InBack.
            return InOut(t, [](float x) { return (kBack * 1.525f + 1) * x * x * x - kBack * 1.525f * x * x; });
        case Ease::InElastic:
            // The sine repeats every 0.3 of t while the power term grows. The 10.75 offset puts
            // the sine at -1 when t = 1, so the curve arrives at exactly 1 in theory.
            return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPi / 3));
        case Ease::OutElastic:
            return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
        case Ease::InOutElastic:
            return InOut(t, [](float x) {
                if (x <= 0) return 0.0f;
                return -std::pow(2.0f, 10 * x - 10) * std::sin((x * 10 - 10.75f) * (2 * kPi / 3));
            });
        case Ease::InBounce: return 1 - OutBounce(1 - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return InOut(t, [](float x) { return 1 - OutBounce(1 - x); });
    }
    // A value with no case above moves linearly.
    return t;
}

std::optional<Ease> ParseEase(std::string_view name) { return data::EnumFromName<Ease>(name); }

std::string_view EaseName(Ease ease) {
    // An empty lookup result becomes "Linear", in step with the linear fallback in Evaluate().
    std::string_view name = data::EnumToName(ease);
    return name.empty() ? std::string_view("Linear") : name;
}

}  // namespace engine::ui

namespace engine::data {

// Defined here because kNames is visible only in this source file; the span stays valid since the
// table has static storage.
std::span<const EnumEntry<ui::Ease>> EnumTable<ui::Ease>::Entries() { return ui::kNames; }

}  // namespace engine::data
