/*
 * Holds one reachability value and returns it on every read; a change notifies nobody and shows at
 * the next call to Current.
 */
#pragma once
#include "engine/platform/platform.h"

namespace engine::platform {

// Reachability that tests set by hand.
class FakeReachability final : public IReachability {
public:
    explicit FakeReachability(Reachability initial = Reachability::LocalNetwork) : _current(initial) {}
    Reachability Current() const override { return _current; }
    void Set(Reachability value) { _current = value; }

private:
    Reachability _current;
};

}  // namespace engine::platform
