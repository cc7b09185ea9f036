#pragma once
#include <memory>

#include "engine/di/inject.h"
#include "engine/render/text_label.h"
#include "engine/scene/component.h"
#include "engine/ui/slider.h"
#include "game/balance/game_balance_service.h"
#include "game/economy/energy_slider_panel.h"
#include "game/economy/i_currency_service.h"

namespace game::ui {

// The energy bar of the battle's interface as a scene component: the panel's text goes to the
// label and its bar to the slider.
class EnergySliderPanelView : public engine::scene::Component {
public:
    using ConstructInject = engine::di::Inject<economy::ICurrencyService&, const balance::GameBalanceService&>;
    void Construct(economy::ICurrencyService& currencies, const balance::GameBalanceService& balance);

    economy::EnergySliderPanel* Panel() const { return _panel.get(); }

    void Update(float deltaTime) override;
    void OnDestroy() override { _panel.reset(); }

    // slider (a path to a Slider, this object's when absent), value (a path to a Text, optional),
    // dumping (per second, not negative).
    void FromJson(engine::scene::FieldReader& fields) override;

private:
    engine::ui::Slider* _slider = nullptr;
    engine::render::TextLabel* _value = nullptr;
    float _dumping = 5;
    std::unique_ptr<economy::EnergySliderPanel> _panel;
};

}  // namespace game::ui
