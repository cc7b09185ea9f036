#pragma once
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/signals/connection.h"

namespace engine::input {

// Delivers an input to handlers by priority (higher first, equal ones in subscription order)
// until one takes it by returning true. A handler may subscribe or leave while handling (a
// screen that closes on a key): the delivery runs over the handlers as they were when it began.
template <typename Input>
class PriorityChannel {
public:
    using Handler = std::function<bool(Input)>;

    PriorityChannel() = default;
    PriorityChannel(const PriorityChannel&) = delete;
    PriorityChannel& operator=(const PriorityChannel&) = delete;

    [[nodiscard]] signals::Connection Subscribe(int priority, Handler handler) {
        const std::uint64_t id = ++_nextId;
        auto at = std::upper_bound(_handlers.begin(), _handlers.end(), priority,
                                   [](int p, const Entry& x) { return p > x.priority; });
        _handlers.insert(at, Entry{priority, id, std::make_shared<Handler>(std::move(handler))});
        std::weak_ptr<bool> alive = _alive;
        return signals::Connection([this, id, alive] {
            if (alive.expired()) return;
            std::erase_if(_handlers, [id](const Entry& x) { return x.id == id; });
        });
    }

    // True when a handler took it.
    bool Dispatch(Input input) {
        auto snapshot = _handlers;
        for (auto& e : snapshot) {
            if (!StillSubscribed(e.id)) continue;
            if ((*e.handler)(input)) return true;
        }
        return false;
    }

    std::size_t Count() const { return _handlers.size(); }

private:
    struct Entry {
        int priority;
        std::uint64_t id;
        std::shared_ptr<Handler> handler;
    };
    // One that left during this delivery (a closed screen's keys) hears no more of it.
    bool StillSubscribed(std::uint64_t id) const {
        return std::any_of(_handlers.begin(), _handlers.end(), [id](const Entry& x) { return x.id == id; });
    }

    std::vector<Entry> _handlers;
    std::uint64_t _nextId = 0;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace engine::input
