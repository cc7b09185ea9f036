#pragma once
#include "engine/animation/animator.h"
#include "engine/scene/component.h"
#include "engine/signals/callback.h"
#include "engine/ui/focus_target.h"
#include "engine/ui/pointer_event.h"
#include "game/ui/button_state.h"

namespace game::ui {

// The game's button: a small state machine of its own over pointer down, up and click, with a
// hold that fires once per press after MaxHoltTime seconds.
//
//   pointer down   (not while Deactived)  hold starts; Pressed when changeStateOnPointDown; OnPress
//   pointer up     (not while Deactived)  hold ends; back to LastState when changeStateOnPointUp;
//                                         OnUnpress
//   click          (not while Deactived)  Selected when changeStateOnPointClick; OnClick
//   every frame    while held and MaxHoltTime > 0: once the hold has lasted MaxHoltTime, it ends
//                  and OnHold fires
//   SetState(s)    a change only: LastState = the old state, the look's trigger named after s,
//                  then OnButtonStateChanged(s)
class Button : public engine::scene::Component,
               public engine::ui::IPointerHandler,
               public engine::ui::IFocusTarget {
public:
    Button() = default;

    ButtonState State() const { return _state; }
    ButtonState LastState() const { return _lastState; }
    bool IsAvailable() const { return _state != ButtonState::Deactived; }
    float MaxHoltTime() const { return _maxHoldTime; }
    void SetMaxHoltTime(float seconds) { _maxHoldTime = seconds; }
    // How long the current press has been held (0 after pointer up).
    float HoldTime() const { return _holdTime; }
    bool IsHold() const { return _isHold; }

    // The looks (optional): each state change fires the animator's trigger named after the new
    // state ("Activated", "Deactived", "Pressed", "Selected"). Without one set, the Animator of
    // the button's own object is taken at Awake; without any, a state change shows nothing.
    void SetAnimator(engine::animation::Animator* animator) { _animator = animator; }
    engine::animation::Animator* Animator() const { return _animator; }

    void Awake() override;

    void SetChangeStateOnPointDown(bool value) { _changeStateOnPointDown = value; }
    void SetChangeStateOnPointUp(bool value) { _changeStateOnPointUp = value; }
    void SetChangeStateOnPointClick(bool value) { _changeStateOnPointClick = value; }

    void Update(float deltaTime) override;
    virtual void SetActive(bool value);
    virtual void SetState(ButtonState state);
    virtual void Activated();
    virtual void Deactivated();
    virtual void Selected();
    // Back to LastState, but only from Deactived: a second restore after a paid spin would
    // otherwise "restore" Deactived and grey the button for good.
    void ResetToLastState();

    std::uint32_t HandledEvents() const override {
        return engine::ui::kPointerDown | engine::ui::kPointerUp | engine::ui::kPointerClick;
    }
    void OnPointerDown(engine::ui::PointerEvent& event) override;
    void OnPointerUp(engine::ui::PointerEvent& event) override;
    void OnPointerClick(engine::ui::PointerEvent& event) override;

    // The keyboard's press: down, up and click as a quick tap would bring them (no hold), so a
    // key takes the very path of the click and is refused wherever the click is.
    bool CanSubmit() const override { return IsAvailable(); }
    void Submit() override;

    // Each Add returns the token its Remove takes; the Connect forms remove themselves when the
    // connection goes, so an owner that is disposed leaves no handler behind.
    using Handler = engine::signals::Callback<>::Handler;
    using StateHandler = engine::signals::Callback<ButtonState>::Handler;
    engine::signals::Token AddPressListener(Handler handler) { return _onPress.Add(std::move(handler)); }
    void RemovePressListener(engine::signals::Token token) { _onPress.Remove(token); }
    engine::signals::Token AddUnpressListener(Handler handler) { return _onUnpress.Add(std::move(handler)); }
    void RemoveUnpressListener(engine::signals::Token token) { _onUnpress.Remove(token); }
    engine::signals::Token AddHoldListener(Handler handler) { return _onHold.Add(std::move(handler)); }
    void RemoveHoldListener(engine::signals::Token token) { _onHold.Remove(token); }
    engine::signals::Token AddClickListener(Handler handler) { return _onClick.Add(std::move(handler)); }
    void RemoveClickListener(engine::signals::Token token) { _onClick.Remove(token); }
    engine::signals::Token AddButtonStateListener(StateHandler handler) {
        return _onButtonStateChanged.Add(std::move(handler));
    }
    void RemoveButtonStateListener(engine::signals::Token token) { _onButtonStateChanged.Remove(token); }

    [[nodiscard]] engine::signals::Connection ConnectPress(Handler handler) { return _onPress.Connect(std::move(handler)); }
    [[nodiscard]] engine::signals::Connection ConnectUnpress(Handler handler) {
        return _onUnpress.Connect(std::move(handler));
    }
    [[nodiscard]] engine::signals::Connection ConnectHold(Handler handler) { return _onHold.Connect(std::move(handler)); }
    [[nodiscard]] engine::signals::Connection ConnectClick(Handler handler) { return _onClick.Connect(std::move(handler)); }
    [[nodiscard]] engine::signals::Connection ConnectButtonState(StateHandler handler) {
        return _onButtonStateChanged.Connect(std::move(handler));
    }

    // maxHoldTime (seconds, not negative), changeStateOnPointDown, changeStateOnPointUp,
    // changeStateOnPointClick.
    void FromJson(engine::scene::FieldReader& fields) override;

protected:
    // Puts the state without a change event or a look (a menu button's set-up).
    void ForceState(ButtonState state) { _state = state; }

private:
    engine::animation::Animator* _animator = nullptr;
    float _maxHoldTime = 0;
    bool _changeStateOnPointDown = false;
    bool _changeStateOnPointUp = false;
    bool _changeStateOnPointClick = false;
    float _holdTime = 0;
    bool _isHold = false;
    ButtonState _state = ButtonState::Activated;
    ButtonState _lastState = ButtonState::Activated;
    engine::signals::Callback<> _onPress, _onUnpress, _onHold, _onClick;
    engine::signals::Callback<ButtonState> _onButtonStateChanged;
};

}  // namespace game::ui
