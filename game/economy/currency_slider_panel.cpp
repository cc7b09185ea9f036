#include "game/economy/currency_slider_panel.h"

#include <algorithm>
#include <cmath>

namespace game::economy {

void CurrencySliderPanel::Update(float deltaTime) {
    // A balance above the bar's maximum (energy past full) eases to the end and rests there.
    const float target = std::clamp(static_cast<float>(_shownValue), _slider.Min(), _slider.Max());
    const float current = _slider.Value();
    if (std::fabs(current - target) <= 0.1f) return;
    // The step is clamped as a linear interpolation's factor is, so a long frame never overshoots.
    const float t = std::clamp(_dumping * deltaTime, 0.0f, 1.0f);
    _slider.SetValue(current + (target - current) * t);
}

}  // namespace game::economy
