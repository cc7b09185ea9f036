#pragma once
#include "engine/signals/callback.h"
#include "engine/ui/pointer_event.h"

namespace engine::ui {

enum class ButtonLook { Normal, Pressed, Disabled };

// A push button's behaviour: pressed while a pointer that went down on it stays down, a click
// when it comes up again without having become a drag, and an optional hold that fires once per
// press after holdSeconds (0: no hold). A disabled button swallows everything and raises nothing.
class ButtonLogic : public IPointerHandler {
public:
    signals::Callback<> onPress;    // pointer down
    signals::Callback<> onRelease;  // pointer up after a press
    signals::Callback<> onClick;
    signals::Callback<> onHold;

    std::uint32_t HandledEvents() const override { return kPointerDown | kPointerUp | kPointerClick; }
    void OnPointerDown(PointerEvent& e) override;
    void OnPointerUp(PointerEvent& e) override;
    void OnPointerClick(PointerEvent& e) override;

    // Hold timing; the owner calls it every frame with the real (unscaled) frame time.
    void Update(float unscaledDelta);
    // The keyboard's way to click (Enter on a focused button).
    void Submit();
    // Ends a press without a click (the button was hidden mid-press).
    void Cancel();

    bool Interactable() const { return _interactable; }
    // Turning a button off mid-press cancels the press.
    void SetInteractable(bool value);
    float HoldSeconds() const { return _holdSeconds; }
    void SetHoldSeconds(float seconds) { _holdSeconds = seconds > 0 ? seconds : 0; }
    // When set, a press that has fired onHold ends without a click.
    void SetHoldCancelsClick(bool value) { _holdCancelsClick = value; }

    bool IsPressed() const { return _pressed; }
    float HeldFor() const { return _heldFor; }
    ButtonLook Look() const;

private:
    bool _interactable = true;
    bool _pressed = false;
    bool _held = false;
    bool _holdCancelsClick = false;
    float _holdSeconds = 0;
    float _heldFor = 0;
};

}  // namespace engine::ui
