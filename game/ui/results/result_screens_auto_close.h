#pragma once
#include <cstdint>
#include <functional>

namespace game::ui {

// Unattended runs (the simulator, --auto-play) bind this so that no result screen waits for a
// player: the victory screen still closes after its own timer, the defeat screen closes at once
// and the low-energy screen as soon as the energy balance pays for a spin again. Without a
// binding, or with `enabled` false, every screen waits for its button.
struct ResultScreensAutoClose {
    bool enabled = false;
    // The energy the next spin costs; without it the low-energy screen closes on any energy.
    std::function<std::int32_t()> spinPrice;
};

}  // namespace game::ui
