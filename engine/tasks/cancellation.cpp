#include "engine/tasks/cancellation.h"

#include <algorithm>

namespace engine::tasks {

void CancelRegistration::Reset() {
    if (_id == 0) return;
    if (auto s = _state.lock()) {
        std::erase_if(s->callbacks, [this](const auto& c) { return c.first == _id; });
    }
    _id = 0;
    _state.reset();
}

CancelRegistration CancellationToken::Register(std::function<void()> callback) const {
    if (!_state) return {};
    if (_state->cancelled) {
        callback();
        return {};
    }
    auto id = ++_state->nextId;
    _state->callbacks.emplace_back(id, std::move(callback));
    return CancelRegistration(_state, id);
}

void CancellationSource::Cancel() {
    auto s = _state;  // a callback may renew or drop this source
    if (s->cancelled) return;
    s->cancelled = true;
    // One at a time: a callback may remove others.
    while (!s->callbacks.empty()) {
        auto cb = std::move(s->callbacks.front().second);
        s->callbacks.erase(s->callbacks.begin());
        cb();
    }
}

}  // namespace engine::tasks
