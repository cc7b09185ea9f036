#pragma once
#include <functional>
#include <optional>
#include <string_view>

#include "engine/data/enum_names.h"

namespace engine::ui {

// The usual easing family. Back and Elastic overshoot 0..1 on purpose.
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// Eased progress for t in 0..1 (t is clamped); 0 maps to 0 and 1 to 1 for every ease.
float Evaluate(Ease ease, float t);

// A curve that stands in for a named ease; a designer-drawn one (a reel's spin curve) is a
// keyframed animation::AnimationCurve, which Tween::SetEase takes as it is.
using EaseCurve = std::function<float(float)>;

// Names as they are written in templates ("OutCubic"); nullopt for an unknown name.
std::optional<Ease> ParseEase(std::string_view name);
std::string_view EaseName(Ease ease);

}  // namespace engine::ui

namespace engine::data {

template <>
struct EnumTable<ui::Ease> {
    static constexpr std::string_view kTypeName = "Ease";
    static std::span<const EnumEntry<ui::Ease>> Entries();
};

}  // namespace engine::data
