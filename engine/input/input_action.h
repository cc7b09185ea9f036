#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/signals/connection.h"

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

// Delivers actions to handlers by priority (higher first, equal ones in subscription order)
// until one takes it: the keyboard focus takes Spin to press the focused button, and only
// when no button has the focus does Spin reach the slot machine.
class InputActions {
public:
    using Handler = std::function<bool(InputAction)>;

    [[nodiscard]] signals::Connection Subscribe(int priority, Handler handler);
    // True when a handler took it.
    bool Dispatch(InputAction action);
    std::size_t Count() const { return _handlers.size(); }

private:
    struct Entry {
        int priority;
        std::uint64_t id;
        std::shared_ptr<Handler> handler;
    };
    std::vector<Entry> _handlers;
    std::uint64_t _nextId = 0;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace engine::input
