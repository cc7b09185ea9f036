#pragma once
#include <cstdint>

// What the result and energy screens tell the rest of the game. `level` and `wave` are the
// numbers shown to the player (counted from 1).
namespace game::signals {

// Fired once the victory screen is hidden: the battle continues with the next level.
struct VictoryScreenClosedSignal {};

// Fired once the defeat screen is hidden: the lost wave is fought again.
struct LooseScreenClosedSignal {};

struct NoEnergySignal {
    bool show = false;
    bool use = false;
    bool close = false;
    std::int32_t level = 0;
    std::int32_t wave = 0;
};

}  // namespace game::signals
