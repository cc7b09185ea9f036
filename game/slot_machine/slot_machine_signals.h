#pragma once
#include <cstdint>

// The slot machine's signal records (the shell declares them with the rest of the catalogue).
namespace game::signals {

// A spin click, and auto-spin switched on: the player team tries to spin.
struct SpinButtonSignal {};

// For analytics: a spin (no flag set), auto-spin on or off, or a spin refused for lack of energy.
struct SpinAnalyticSignal {
    bool autoSpinEnabled = false;
    bool autoSpinDisabled = false;
    bool noEnergy = false;
    std::int32_t level = 0;
    std::int32_t levesCompleted = 0;  // sic: the field's name in every event built from it
    std::int32_t wave = 0;
    std::int32_t wavesCompleted = 0;
    bool operator==(const SpinAnalyticSignal&) const = default;
};

// The bet changed; `bet` is the new multiplier.
struct BetChangeSignal {
    std::int32_t bet = 0;
};

}  // namespace game::signals
