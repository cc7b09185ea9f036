/*
 * Keeps a displayed number chasing a currency balance. The first read in Construct, and then each
 * change signal for the shown currency, sets a new target; Update moves a float value towards it
 * frame by frame and rewrites the text until the two meet. The text is kept in the panel as well,
 * so counting works without a label.
 */
#include "game/ui/main_menu/currency_panel.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/field_reader.h"
#include "engine/scene/scene_object.h"

namespace game::ui {

void CurrencyPanel::Construct(economy::ICurrencyService& currencyManager) {
    _currencyManager = &currencyManager;
    _connection = currencyManager.OnCurrencyValueChange().Connect([this](model::CurrencyType type) {
        if (type == _displayCurrency) SetTarget(_currencyManager->GetCurrency(type));
    });
    SetTarget(currencyManager.GetCurrency(_displayCurrency));
}

void CurrencyPanel::Awake() {
    if (!_value) _value = GameObject().GetComponent<engine::render::TextLabel>();
    Show(_valueText);
}

void CurrencyPanel::SetTarget(std::int32_t balance) {
    _featureValue = balance;
    // Each new balance is counted over the full time again; a clock kept from an earlier count
    // would show every later change at once.
    _currentTime = 0;
    _counting = std::fabs(_currentValue - static_cast<float>(_featureValue)) > 0.1f;
}

void CurrencyPanel::Update(float deltaTime) {
    if (!_counting) return;
    const auto target = static_cast<float>(_featureValue);
    _currentTime += deltaTime;
    // A duration of zero, possible through SetSeconds, gives t = 1 rather than a division by zero,
    // so the count ends in one update.
    const float t = _seconds > 0 ? std::clamp(_currentTime / _seconds, 0.0f, 1.0f) : 1.0f;
    // Starts from the value already moved, not from where the count began, so it runs ahead of a
    // straight line: 0 to 100 over 2 seconds in steps of 0.5 gives 25, 62.5, 90.625, 100.
    _currentValue = std::lerp(_currentValue, target, t);
    if (std::fabs(_currentValue - target) <= 0.1f) {
        _currentValue = target;
        _counting = false;
        Show(std::to_string(_featureValue));
        return;
    }
    Show(std::to_string(static_cast<std::int64_t>(std::ceil(_currentValue))));
}

void CurrencyPanel::Show(std::string text) {
    _valueText = std::move(text);
    if (_value) _value->SetText(_valueText);
}

void CurrencyPanel::FromJson(engine::scene::FieldReader& fields) {
    fields.Read("displayCurrency", _displayCurrency);
    fields.ReadRef("value", _value);
    fields.Read("seconds", _seconds, engine::data::Above<float>(0.0f));
}

}  // namespace game::ui
