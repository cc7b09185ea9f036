#pragma once
#include <functional>
#include <memory>
#include <utility>

#include "engine/scene/ref.h"
#include "libs/navigation/base_screen.h"

namespace quillfern::navigation::detail {

// A screen may call its completion late (an animation on another clock), twice, or after the
// navigator went: act once, and only while the owner lives.
inline Completion Once(const engine::scene::Tracked& owner, std::function<void()> action) {
    auto done = std::make_shared<bool>(false);
    std::weak_ptr<const void> alive = owner.AliveToken();
    return [done, alive, action = std::move(action)] {
        if (*done || alive.expired()) return;
        *done = true;
        action();
    };
}

}  // namespace quillfern::navigation::detail
