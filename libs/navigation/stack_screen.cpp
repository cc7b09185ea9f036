/*
 * Lets a screen close itself through its navigator, but only while on top, because Pop removes
 * whichever screen is there.
 */
#include "libs/navigation/stack_screen.h"

#include "libs/navigation/stack_navigator.h"

namespace quillfern::navigation {

bool StackScreen::OnBack() { return _navigator && _navigator->Count() > 1 && PopIfOnTop(); }

bool StackScreen::IsOnTop() const { return _navigator && _navigator->IsTop(*this); }

bool StackScreen::PopIfOnTop() {
    if (!IsOnTop()) return false;
    _navigator->Pop();
    return true;
}

}  // namespace quillfern::navigation
