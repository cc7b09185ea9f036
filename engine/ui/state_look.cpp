#include "engine/ui/state_look.h"

#include "engine/scene/field_reader.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/toggle.h"

namespace engine::ui {

void StateLook::SetState(LookState state) {
    if (state == _state) return;
    // A trigger of the look left behind would replay it after the next one.
    if (_animator) _animator->ResetTrigger(TriggerName(_state));
    _state = state;
    if (_animator) _animator->SetTrigger(TriggerName(state));
}

void StateLook::Awake() {
    if (!_animator) _animator = GameObject().GetComponent<animation::Animator>();
}

void StateLook::FromJson(scene::FieldReader& fields) {
    const char* keys[] = {"normal", "highlighted", "pressed", "selected", "disabled"};
    for (int i = 0; i < 5; ++i) fields.Read(keys[i], _triggers[i]);
    fields.Read("state", _state);
}

LookState ToggleLook::LookOf(const Toggle& toggle) {
    if (!toggle.logic.Interactable()) return LookState::Disabled;
    return toggle.IsOn() ? LookState::Selected : LookState::Normal;
}

void ToggleLook::Awake() {
    _toggle = GameObject().GetComponent<Toggle>();
    _look = GameObject().GetComponent<StateLook>();
    if (!_look) {
        _look = &GameObject().AddComponent<StateLook>();
        _look->Awake();
    }
    if (_toggle) _changed = _toggle->OnValueChanged().Connect([this](bool) { Show(); });
    Show();
}

// Interactable has no notice of its own: looked at once a frame, after the frame's clicks.
void ToggleLook::LateUpdate(float) { Show(); }

void ToggleLook::OnDestroy() { _changed.Reset(); }

void ToggleLook::Show() {
    if (_toggle && _look) _look->SetState(LookOf(*_toggle));
}

}  // namespace engine::ui
