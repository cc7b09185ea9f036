/*
 * Passes the Back action to the screen on top of the stack, looked up at each press, and reports
 * it as used only if that screen used it.
 */
#include "libs/navigation/screen_back_key.h"

namespace quillfern::navigation {

ScreenBackKey::ScreenBackKey(engine::input::InputActions* actions, StackNavigator* navigator)
    : _navigator(navigator) {
    // Leaving before the subscription also keeps the callback from running with a null navigator.
    if (!actions || !navigator) return;
    _subscription = actions->Subscribe(kPriority, [this](engine::input::InputAction action) {
        if (action != engine::input::InputAction::Back) return false;
        StackScreen* top = _navigator->Current();
        return top != nullptr && top->OnBack();
    });
}

}  // namespace quillfern::navigation
