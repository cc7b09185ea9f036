#pragma once
#include <cstdint>
#include <string>

#include "engine/ui/slider_logic.h"
#include "game/model/currency_type.h"

namespace game::economy {

// A currency panel that also shows the balance as a bar: the slider eases towards the shown value
// every frame, by `dumping` per second, and stops once within 0.1 of it.
class CurrencySliderPanel {
public:
    CurrencySliderPanel(engine::ui::SliderLogic& slider, float dumping) : _slider(slider), _dumping(dumping) {}
    virtual ~CurrencySliderPanel() = default;

    model::CurrencyType DisplayedCurrency() const { return _displayedCurrency; }
    void SetDisplayedCurrency(model::CurrencyType type) { _displayedCurrency = type; }
    std::int32_t ShownValue() const { return _shownValue; }
    const std::string& ValueText() const { return _valueText; }
    float Dumping() const { return _dumping; }

    // Called every frame.
    void Update(float deltaTime);

protected:
    void SetShownValue(std::int32_t value) { _shownValue = value; }
    void SetValueText(std::string text) { _valueText = std::move(text); }
    engine::ui::SliderLogic& Slider() { return _slider; }

private:
    engine::ui::SliderLogic& _slider;
    float _dumping;
    model::CurrencyType _displayedCurrency = model::CurrencyType::Soft;
    std::int32_t _shownValue = 0;
    std::string _valueText;
};

}  // namespace game::economy
