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

void KeyboardFocus::Refresh() {
    ui::Button* f = _focused.Get();
    bool shown = false;
    for (auto& c : _ui.Buttons()) shown |= c.button == f;
    if (!shown) {
        _focused.Reset();
        if (_visible) Hide();
    }
}

bool KeyboardFocus::Handle(InputAction action) {
    const auto& buttons = _ui.Buttons();
    if (action == InputAction::Spin) {
        ui::Button* f = Focused();
        if (!f) return false;
        f->logic.Submit();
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
        if (_visible && buttons[i].button == _focused.Get()) current = static_cast<int>(i);
    }
    int next = ui::NextFocus(rects, current, move);
    if (next >= 0) {
        _focused = scene::Ref<ui::Button>(buttons[next].button);
        _visible = true;
        _ui.SetFocused(buttons[next].button);
    }
    return true;
}

}  // namespace engine::input
