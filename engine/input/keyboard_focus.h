#pragma once
#include "engine/input/input_action.h"
#include "engine/render/ui_pass.h"
#include "engine/scene/ref.h"

namespace engine::input {

// A visible focus that arrows and Tab move between the buttons on show. While it is shown,
// Spin (Space, Enter) presses the focused button instead of spinning; a pointer press hides it.
class KeyboardFocus {
public:
    static constexpr int kPriority = 100;

    KeyboardFocus(InputActions& actions, render::UiPass& ui);
    bool Visible() const { return _visible; }
    ui::Button* Focused() const { return _visible ? _focused.Get() : nullptr; }
    void Hide();
    // Drops a focus whose button is no longer on show; call once per frame after the pass.
    void Refresh();

private:
    bool Handle(InputAction action);
    render::UiPass& _ui;
    scene::Ref<ui::Button> _focused;
    bool _visible = false;
    signals::Connection _subscription;
};

}  // namespace engine::input
