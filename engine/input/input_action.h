#pragma once
#include <string_view>

#include "engine/input/priority_channel.h"

namespace engine::input {

// What keys mean to the game, independent of which keys they are.
enum class InputAction {
    Spin,           // Space, Enter
    Back,           // Escape (and Android's back key)
    FocusNext,      // Tab
    FocusPrevious,  // Shift+Tab
    FocusUp,
    FocusDown,
    FocusLeft,
    FocusRight,
};

std::string_view ActionName(InputAction action);

// Actions go to handlers by priority until one takes it: the keyboard focus takes Spin to press
// the focused button, and only when no button has the focus does Spin reach the slot machine.
class InputActions : public PriorityChannel<InputAction> {};

}  // namespace engine::input
