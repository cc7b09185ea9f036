#pragma once
#include "engine/input/input_action.h"
#include "engine/signals/connection.h"
#include "libs/navigation/stack_navigator.h"

namespace quillfern::navigation {

// The back key goes to the screen on top of the stack (the top modal closes the way its own
// close button does); a screen that does not use it lets it pass on, to the slot machine's stop.
class ScreenBackKey final {
public:
    // Above the slot machine's keys, below the keyboard focus (which never takes Back).
    static constexpr int kPriority = 50;

    // Without actions (headless simulations) or a navigator it listens to nothing.
    ScreenBackKey(engine::input::InputActions* actions, StackNavigator* navigator);

private:
    StackNavigator* _navigator;
    engine::signals::Connection _subscription;
};

}  // namespace quillfern::navigation
