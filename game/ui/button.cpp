/*
 * Turns pointer events and frame time into button states and callbacks. Pointer down starts the
 * hold timer, Update advances it and pointer up stops it. State changes go through SetState, which
 * keeps the previous state for pointer up and ResetToLastState to return to. The three pointer
 * handlers ignore a Deactived button.
 */
#include "game/ui/button.h"

#include "engine/scene/field_reader.h"
#include "engine/scene/scene_object.h"

namespace game::ui {

void Button::Awake() {
    if (!_animator) _animator = GameObject().GetComponent<engine::animation::Animator>();
}

void Button::Update(float deltaTime) {
    if (!_isHold || _maxHoldTime <= 0) return;
    // The time is tested before this frame is added, so the hold fires one update after the sum
    // reaches the limit: with 0.5 s and frames of 0.25 s, on the third update. Clearing _isHold
    // first keeps it to once per press.
    if (_holdTime >= _maxHoldTime) {
        _isHold = false;
        _onHold();
        return;
    }
    _holdTime += deltaTime;
}

void Button::SetActive(bool value) { GameObject().SetActive(value); }

void Button::SetState(ButtonState state) {
    if (state == _state) return;
    _lastState = _state;
    _state = state;
    if (_animator) _animator->SetTrigger(engine::data::EnumToName(state));
    _onButtonStateChanged(state);
}

void Button::Activated() {
    if (_state != ButtonState::Activated) SetState(ButtonState::Activated);
}

void Button::Deactivated() {
    if (_state != ButtonState::Deactived) SetState(ButtonState::Deactived);
}

void Button::Selected() {
    if (_state != ButtonState::Selected) SetState(ButtonState::Selected);
}

void Button::ResetToLastState() {
    if (_state == ButtonState::Deactived) SetState(_lastState);
}

void Button::OnPointerDown(engine::ui::PointerEvent&) {
    if (_state == ButtonState::Deactived) return;
    _holdTime = 0;
    _isHold = true;
    if (_changeStateOnPointDown) SetState(ButtonState::Pressed);
    _onPress();
}

void Button::OnPointerUp(engine::ui::PointerEvent&) {
    if (_state == ButtonState::Deactived) return;
    _holdTime = 0;
    _isHold = false;
    if (_changeStateOnPointUp) SetState(_lastState);
    _onUnpress();
}

void Button::OnPointerClick(engine::ui::PointerEvent&) {
    if (_state == ButtonState::Deactived) return;
    if (_changeStateOnPointClick) SetState(ButtonState::Selected);
    _onClick();
}

// Each of the three handlers checks the state again, so a press listener that deactivates the
// button also stops the click.
void Button::Submit() {
    engine::ui::PointerEvent tap;
    tap.eligibleForClick = true;
    tap.clickCount = 1;
    OnPointerDown(tap);
    OnPointerUp(tap);
    OnPointerClick(tap);
}

void Button::FromJson(engine::scene::FieldReader& fields) {
    fields.Read("maxHoldTime", _maxHoldTime, engine::data::NonNegative<float>());
    fields.Read("changeStateOnPointDown", _changeStateOnPointDown);
    fields.Read("changeStateOnPointUp", _changeStateOnPointUp);
    fields.Read("changeStateOnPointClick", _changeStateOnPointClick);
}

}  // namespace game::ui
