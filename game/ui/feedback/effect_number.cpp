/*
 * Turns a value into the text of a floating number and a font size interpolated between the
 * style's limits.
 */
#include "game/ui/feedback/effect_number.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace game::ui::feedback {

EffectNumber FormatEffectNumber(float value, bool isCritical, const EffectDisplayStyle& style) {
    EffectNumber n;
    if (value == 0.0f) value = 0.0f;  // no "-0"
    n.text = value > 0.0f ? fmt::format("+{}", value) : fmt::format("{}", value);
    n.fontSize = FormatSize(value, isCritical, style);
    return n;
}

float FormatSize(float value, bool isCritical, const EffectDisplayStyle& style) {
    if (isCritical) return style.maxSize;
    // With sizes 24 to 48 and maxValue 100, -50 gives share 0.5 and size 36, while 250 is capped
    // at 48.
    const float share = style.maxValue > 0.0f ? std::min(std::fabs(value) / style.maxValue, 1.0f) : 1.0f;
    return style.minSize + (style.maxSize - style.minSize) * share;
}

float ClampTextSize(float fontSize, const EffectDisplayStyle& style) {
    // std::clamp needs low <= high; the max keeps that true for a style whose maxSize is below its
    // minSize.
    return std::clamp(fontSize, style.minSize, std::max(style.minSize, style.maxSize));
}

}  // namespace game::ui::feedback
