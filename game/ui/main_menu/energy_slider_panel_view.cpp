/*
 * Ties the energy panel's logic to scene components: Construct builds it over the slider, and each
 * Update advances it and copies its text to the optional label.
 */
#include "game/ui/main_menu/energy_slider_panel_view.h"

#include "engine/data/data_error.h"
#include "engine/scene/field_reader.h"
#include "engine/scene/scene_object.h"

namespace game::ui {

void EnergySliderPanelView::Construct(economy::ICurrencyService& currencies, const balance::GameBalanceService& balance) {
    // The panel is built on the slider's logic, so one must be found here: the one from the
    // fields, else this object's own, else construction throws.
    if (!_slider) _slider = GameObject().GetComponent<engine::ui::Slider>();
    if (!_slider) throw engine::data::DataError(GameObject().Name(), "", "an energy bar needs a Slider");
    _panel = std::make_unique<economy::EnergySliderPanel>(_slider->logic, _dumping, currencies, balance);
    if (_value) _value->SetText(_panel->ValueText());
}

void EnergySliderPanelView::Update(float deltaTime) {
    if (!_panel) return;
    _panel->Update(deltaTime);
    // The label is written only when the text differs, so unchanged frames leave it alone.
    if (_value && _value->Text() != _panel->ValueText()) _value->SetText(_panel->ValueText());
}

void EnergySliderPanelView::FromJson(engine::scene::FieldReader& fields) {
    fields.ReadRef("slider", _slider);
    fields.ReadRef("value", _value);
    fields.Read("dumping", _dumping, engine::data::NonNegative<float>());
}

}  // namespace game::ui
