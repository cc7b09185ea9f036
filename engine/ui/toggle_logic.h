#pragma once
#include <vector>

#include "engine/signals/callback.h"
#include "engine/ui/pointer_event.h"

namespace engine::ui {

class ToggleGroupLogic;

// An on/off switch flipped by a click; in a group, turning one on turns the others off.
class ToggleLogic : public IPointerHandler {
public:
    ~ToggleLogic() override;
    signals::Callback<bool> onValueChanged;

    std::uint32_t HandledEvents() const override { return kPointerClick; }
    void OnPointerClick(PointerEvent&) override { Submit(); }
    void Submit();

    bool IsOn() const { return _on; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on) { _on = on; }
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value) { _interactable = value; }
    void SetGroup(ToggleGroupLogic* group);
    ToggleGroupLogic* Group() const { return _group; }

private:
    friend class ToggleGroupLogic;
    bool _on = false;
    bool _interactable = true;
    ToggleGroupLogic* _group = nullptr;
};

class ToggleGroupLogic {
public:
    ~ToggleGroupLogic();
    // With switch-off allowed, clicking the toggle that is on turns it off; otherwise one stays on.
    bool allowSwitchOff = false;
    const std::vector<ToggleLogic*>& Toggles() const { return _toggles; }
    ToggleLogic* ActiveToggle() const;

private:
    friend class ToggleLogic;
    void Register(ToggleLogic* t);
    void Unregister(ToggleLogic* t);
    void TurnedOn(ToggleLogic* t);
    std::vector<ToggleLogic*> _toggles;
};

}  // namespace engine::ui
