#include "libs/navigation/stack_screen.h"

#include "libs/navigation/stack_navigator.h"

namespace quillfern::navigation {

bool StackScreen::OnBack() { return _navigator && _navigator->Count() > 1 && PopIfOnTop(); }

bool StackScreen::PopIfOnTop() {
    if (!_navigator || !_navigator->IsTop(*this)) return false;
    _navigator->Pop();
    return true;
}

}  // namespace quillfern::navigation
