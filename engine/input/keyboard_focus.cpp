#include "engine/input/keyboard_focus.h"

#include "engine/ui/focus_navigation.h"

namespace engine::input {

KeyboardFocus::KeyboardFocus(InputActions& actions, render::UiPass& ui) : _ui(ui) {
    _subscription = actions.Subscribe(kPriority, [this](InputAction a) { return Handle(a); });
}

void KeyboardFocus::Hide() {
    _visible = false;
    _ui.SetFocused(nullptr);
}

bool KeyboardFocus::Reachable(const scene::Component* component) const {
    if (!component) return false;
    for (const auto& c : _ui.Buttons())
        if (c.component == component) return true;
    return false;
}

void KeyboardFocus::Refresh() {
    if (!Reachable(_focused.Get())) {
        _focused.Reset();
        _focusedTarget = nullptr;
        if (_visible) Hide();
    }
}

bool KeyboardFocus::Handle(InputAction action) {
    const auto& buttons = _ui.Buttons();
    if (action == InputAction::Spin) {
        if (!Focused() || !_focusedTarget) return false;
        _focusedTarget->Submit();
        return true;
    }
    if (action == InputAction::Back) return false;
    ui::FocusMove move = ui::FocusMove::Next;
    switch (action) {
        case InputAction::FocusPrevious: move = ui::FocusMove::Previous; break;
        case InputAction::FocusUp: move = ui::FocusMove::Up; break;
        case InputAction::FocusDown: move = ui::FocusMove::Down; break;
        case InputAction::FocusLeft: move = ui::FocusMove::Left; break;
        case InputAction::FocusRight: move = ui::FocusMove::Right; break;
        default: break;
    }
    if (buttons.empty()) return true;
    std::vector<ui::Rect> rects;
    int current = -1;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        rects.push_back(buttons[i].rect);
        if (_visible && buttons[i].component == _focused.Get()) current = static_cast<int>(i);
    }
    int next = ui::NextFocus(rects, current, move);
    if (next >= 0) {
        _focused = scene::Ref<scene::Component>(*buttons[next].component);
        _focusedTarget = buttons[next].target;
        _visible = true;
        _ui.SetFocused(buttons[next].target);
    }
    return true;
}

}  // namespace engine::input
