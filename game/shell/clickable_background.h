#pragma once
#include <functional>

#include "engine/signals/callback.h"
#include "engine/ui/pointer_down_area.h"

namespace game::shell {

// A pointer-down area with two kinds of listeners: those without arguments hear a press first,
// then those that take the event (its position and press camera).
class ClickableBackground final : public engine::ui::PointerDownArea {
public:
    // Names one listener of either kind.
    struct ListenerToken {
        bool withEvent = false;
        engine::signals::Token token = 0;
    };

    ListenerToken AddOnAreaClickListener(std::function<void()> action) {
        return {false, OnDown().Add(std::move(action))};
    }
    ListenerToken AddOnAreaClickListener(std::function<void(const engine::ui::PointerEvent&)> action) {
        return {true, OnDownEvent().Add(std::move(action))};
    }
    void RemoveOnAreaClickListener(ListenerToken listener) {
        if (listener.withEvent) {
            OnDownEvent().Remove(listener.token);
        } else {
            OnDown().Remove(listener.token);
        }
    }
};

}  // namespace game::shell
