#pragma once
#include "engine/scene/component.h"
#include "engine/ui/focus_target.h"
#include "engine/ui/toggle_logic.h"

namespace engine::ui {

class ToggleGroup : public scene::Component {
public:
    ToggleGroupLogic logic;
    void FromJson(scene::FieldReader& fields) override;
};

// An on/off switch; its "checkmark" child is shown while it is on.
class Toggle : public scene::Component, public IPointerHandler, public IFocusTarget {
public:
    ToggleLogic logic;
    scene::SceneObject* checkmark = nullptr;

    signals::Callback<bool>& OnValueChanged() { return logic.onValueChanged; }
    bool IsOn() const { return logic.IsOn(); }
    void SetIsOn(bool on) { logic.SetIsOn(on); }

    std::uint32_t HandledEvents() const override { return logic.HandledEvents(); }
    void OnPointerClick(PointerEvent& e) override { logic.OnPointerClick(e); }
    // Enter on a focused toggle flips it as a click does.
    bool CanSubmit() const override { return logic.Interactable(); }
    void Submit() override { logic.Submit(); }

    void Awake() override;
    void FromJson(scene::FieldReader& fields) override;

private:
    ToggleGroup* _group = nullptr;
    signals::Connection _show;
};

}  // namespace engine::ui
