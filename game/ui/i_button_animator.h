#pragma once
#include <string_view>

namespace game::ui {

// Where a button's looks live: each state change fires the trigger named after the new state
// ("Activated", "Deactived", "Pressed", "Selected"). The engine's animator satisfies it.
class IButtonAnimator {
public:
    virtual ~IButtonAnimator() = default;
    virtual void SetTrigger(std::string_view name) = 0;
};

}  // namespace game::ui
