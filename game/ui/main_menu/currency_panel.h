#pragma once
#include <cstdint>
#include <string>

#include "engine/di/inject.h"
#include "engine/render/text_label.h"
#include "engine/scene/component.h"
#include "engine/signals/connection.h"
#include "game/economy/i_currency_service.h"
#include "game/model/currency_type.h"

namespace game::ui {

// A balance counter of the battle's interface: the number runs towards each new balance over
// `seconds`, counting afresh for every change, and lands on the exact balance once within 0.1
// of it (a count ending at 120.05 shows 120, never 121).
class CurrencyPanel : public engine::scene::Component {
public:
    using ConstructInject = engine::di::Inject<economy::ICurrencyService&>;
    // Starts counting up from 0 towards the current balance.
    void Construct(economy::ICurrencyService& currencyManager);

    model::CurrencyType DisplayCurrency() const { return _displayCurrency; }
    void SetDisplayCurrency(model::CurrencyType type) { _displayCurrency = type; }
    float Seconds() const { return _seconds; }
    void SetSeconds(float seconds) { _seconds = seconds; }
    // Without one set, the TextLabel of the panel's own object is taken at Awake.
    void SetValueLabel(engine::render::TextLabel* label) { _value = label; }

    std::int32_t FeatureValue() const { return _featureValue; }
    float CurrentValue() const { return _currentValue; }
    const std::string& ValueText() const { return _valueText; }
    bool IsCounting() const { return _counting; }

    void Awake() override;
    void Update(float deltaTime) override;
    void OnDestroy() override { _connection.Reset(); }

    // displayCurrency, value (a path to a Text), seconds (above zero).
    void FromJson(engine::scene::FieldReader& fields) override;

private:
    void SetTarget(std::int32_t balance);
    void Show(std::string text);

    model::CurrencyType _displayCurrency = model::CurrencyType::Soft;
    engine::render::TextLabel* _value = nullptr;
    float _seconds = 2;
    std::int32_t _featureValue = 0;
    float _currentTime = 0;
    float _currentValue = 0;
    bool _counting = false;
    std::string _valueText = "0";
    economy::ICurrencyService* _currencyManager = nullptr;
    engine::signals::Connection _connection;
};

}  // namespace game::ui
