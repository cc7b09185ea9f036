/*
 * Tracks one press from pointer down through hold timing to release and click, changing the state
 * before each callback so that a handler already sees the new look.
 */
#include "engine/ui/button_logic.h"

namespace engine::ui {

void ButtonLogic::OnPointerDown(PointerEvent&) {
    if (!_interactable) return;
    _pressed = true;
    _held = false;
    _heldFor = 0;
    onPress();
}

void ButtonLogic::OnPointerUp(PointerEvent&) {
    if (!_interactable || !_pressed) return;
    // Leaves _held set, so a click arriving after the release can still tell that the hold fired.
    _pressed = false;
    onRelease();
}

void ButtonLogic::OnPointerClick(PointerEvent&) {
    if (!_interactable) return;
    bool suppressed = _holdCancelsClick && _held;
    _held = false;
    if (!suppressed) onClick();
}

void ButtonLogic::Update(float unscaledDelta) {
    // Once _held is set the timer stops, giving one hold per press. With 0.5 seconds and frames of
    // 0.2, it fires on the third.
    if (!_pressed || _held || _holdSeconds <= 0) return;
    _heldFor += unscaledDelta;
    if (_heldFor >= _holdSeconds) {
        _held = true;
        onHold();
    }
}

void ButtonLogic::Submit() {
    if (_interactable) onClick();
}

void ButtonLogic::Cancel() {
    _pressed = false;
    _held = false;
    _heldFor = 0;
}

void ButtonLogic::SetInteractable(bool value) {
    if (_interactable == value) return;
    _interactable = value;
    if (!value) {
        _pressed = false;
        _held = false;
        _heldFor = 0;
    }
}

ButtonLook ButtonLogic::Look() const {
    if (!_interactable) return ButtonLook::Disabled;
    return _pressed ? ButtonLook::Pressed : ButtonLook::Normal;
}

}  // namespace engine::ui
