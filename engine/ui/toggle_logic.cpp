/*
 * Keeps on/off switches and their groups consistent. A toggle registers itself with its group,
 * which holds non-owning pointers; turning on goes from SetIsOn to TurnedOn, which switches the
 * others off before the toggle's own callback runs. Either side's destructor unlinks the other.
 */
#include "engine/ui/toggle_logic.h"

#include <algorithm>

namespace engine::ui {

ToggleLogic::~ToggleLogic() { SetGroup(nullptr); }

void ToggleLogic::Submit() {
    if (!_interactable) return;
    if (_on && _group && !_group->allowSwitchOff) return;
    SetIsOn(!_on);
}

void ToggleLogic::SetIsOn(bool on) {
    if (_on == on) return;
    _on = on;
    if (on && _group) _group->TurnedOn(this);
    onValueChanged(on);
}

void ToggleLogic::SetGroup(ToggleGroupLogic* group) {
    if (_group == group) return;
    if (_group) _group->Unregister(this);
    _group = group;
    if (_group) _group->Register(this);
}

ToggleGroupLogic::~ToggleGroupLogic() {
    for (auto* t : _toggles) t->_group = nullptr;
}

ToggleLogic* ToggleGroupLogic::ActiveToggle() const {
    for (auto* t : _toggles) {
        if (t->IsOn()) return t;
    }
    return nullptr;
}

void ToggleGroupLogic::Register(ToggleLogic* t) {
    _toggles.push_back(t);
    if (t->IsOn()) TurnedOn(t);
}

void ToggleGroupLogic::Unregister(ToggleLogic* t) { std::erase(_toggles, t); }

void ToggleGroupLogic::TurnedOn(ToggleLogic* on) {
    // A copy, because callbacks may join or leave the group while the loop runs.
    auto snapshot = _toggles;
    for (auto* t : snapshot) {
        if (t != on) t->SetIsOn(false);
    }
}

}  // namespace engine::ui
