#include "engine/input/input_action.h"

#include <algorithm>
#include <array>

namespace engine::input {

std::string_view ActionName(InputAction action) {
    static constexpr std::array<std::string_view, 8> kNames = {"Spin", "Back", "FocusNext", "FocusPrevious",
                                                               "FocusUp", "FocusDown", "FocusLeft", "FocusRight"};
    auto i = static_cast<std::size_t>(action);
    return i < kNames.size() ? kNames[i] : "?";
}

signals::Connection InputActions::Subscribe(int priority, Handler handler) {
    std::uint64_t id = ++_nextId;
    Entry e{priority, id, std::make_shared<Handler>(std::move(handler))};
    auto at = std::upper_bound(_handlers.begin(), _handlers.end(), priority,
                               [](int p, const Entry& x) { return p > x.priority; });
    _handlers.insert(at, std::move(e));
    std::weak_ptr<bool> alive = _alive;
    return signals::Connection([this, id, alive] {
        if (alive.expired()) return;
        std::erase_if(_handlers, [id](const Entry& x) { return x.id == id; });
    });
}

bool InputActions::Dispatch(InputAction action) {
    // A snapshot: a handler may subscribe or leave while handling (a screen that closes).
    auto snapshot = _handlers;
    for (auto& e : snapshot) {
        if ((*e.handler)(action)) return true;
    }
    return false;
}

}  // namespace engine::input
