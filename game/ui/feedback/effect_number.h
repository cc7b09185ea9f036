#pragma once
#include <string>

#include "game/ui/feedback/feedback_configs.h"

namespace game::ui::feedback {

// What a floating number shows: its text and font size.
struct EffectNumber {
    std::string text;
    float fontSize = 0.0f;
};

// Positive values carry a plus sign; zero and negative values none (a minus is their own). The
// size grows with |value| up to maxValue; a critical number takes the largest size.
EffectNumber FormatEffectNumber(float value, bool isCritical, const EffectDisplayStyle& style);

// The size rule alone, for views that write their text themselves.
float FormatSize(float value, bool isCritical, const EffectDisplayStyle& style);

// A text over a unit: its requested size kept within the view's sizes.
float ClampTextSize(float fontSize, const EffectDisplayStyle& style);

}  // namespace game::ui::feedback
