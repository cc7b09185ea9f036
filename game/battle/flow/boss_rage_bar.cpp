#include "game/battle/flow/boss_rage_bar.h"

#include <algorithm>

#include "engine/scene/field_reader.h"

namespace game::battle {

void BossRageBar::SetValue(float value) {
    _currentValue = value;
    // A maximum of zero (a level without rage) shows the bar full rather than dividing by zero.
    _percent = _maxValue > 0 ? std::clamp(value / _maxValue, 0.0f, 1.0f) : (value > 0 ? 1.0f : 0.0f);
}

void BossRageBar::Update(float deltaTime) {
    // Clamped so that a long frame lands on the value instead of overshooting it.
    const float t = std::clamp(dumping * deltaTime, 0.0f, 1.0f);
    _fillAmount += (_percent - _fillAmount) * t;
    if (_image) _image->SetFillAmount(_fillAmount);
    if (_lightContainer) {
        _lightAnchor = _lightContainer->layout.anchorMin.y;
        _lightAnchor += (_percent - _lightAnchor) * t;
        _lightContainer->layout.anchorMin = {0, _lightAnchor};
    } else {
        _lightAnchor += (_percent - _lightAnchor) * t;
    }
}

void BossRageBar::FromJson(engine::scene::FieldReader& fields) {
    fields.ReadRef("image", _image);
    fields.ReadRef("lightContainer", _lightContainer);
    fields.Read("dumping", dumping, engine::data::NonNegative<float>());
    if (_image) _fillAmount = _image->FillAmount();
}

}  // namespace game::battle
