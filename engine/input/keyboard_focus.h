#pragma once
#include "engine/input/input_action.h"
#include "engine/render/ui_pass.h"
#include "engine/scene/ref.h"

namespace engine::input {

// A visible focus that arrows and Tab move between the buttons of the top layer (under a modal's
// backdrop nothing can be reached). While it is shown, Spin (Space, Enter) presses the focused
// button instead of spinning; a pointer press hides it.
class KeyboardFocus {
public:
    static constexpr int kPriority = 100;

    KeyboardFocus(InputActions& actions, render::UiPass& ui);
    bool Visible() const { return _visible; }
    // The focused object's component that takes the press.
    scene::Component* Focused() const { return _visible ? _focused.Get() : nullptr; }
    void Hide();
    // Drops a focus whose button is no longer on show or no longer on the top layer; call once
    // per frame after the pass.
    void Refresh();
    // Whether the focus could stand on the component now: on show, usable, not under a blocker.
    bool Reachable(const scene::Component* component) const;
    // Whether the component lies under a modal's backdrop (or anything else filling the window):
    // a key bound to it is refused there as a click would be. Something the interface did not
    // draw (a headless view) is not covered.
    bool Covered(const scene::Component* component) const { return component && _ui.Covered(component); }

private:
    bool Handle(InputAction action);
    render::UiPass& _ui;
    scene::Ref<scene::Component> _focused;
    ui::IFocusTarget* _focusedTarget = nullptr;
    bool _visible = false;
    signals::Connection _subscription;
};

}  // namespace engine::input
