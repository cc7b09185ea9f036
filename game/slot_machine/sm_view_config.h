#pragma once
#include <cstdint>

#include "engine/data/field.h"

namespace game::slot_machine {

// The reels' timing (the game configuration's "smViewConfig"). Reel i starts spinStartDelay x
// (1 + 2 + ... + i) seconds after reel 0 (each reel waits spinStartDelay x i more than the one
// before) and turns for spinDuration + spinEndDelay x i seconds, spinCyclesCount whole turns.
struct SMViewConfig {
    float spinDuration = 2;
    float spinStartDelay = 0.2f;
    float spinEndDelay = 0.5f;
    std::int32_t spinCyclesCount = 3;
    // The main menu's spin button spins the reels (a long press: auto-spin) in place of the
    // panel's own; optional, off when left out.
    bool overrideSpinButton = false;

    double RowStart(int rowIndex) const;
    double RowDuration(int rowIndex) const;
    // When the last of `rows` reels stops, from the start of the spin.
    double SpinEnd(int rows) const;

    // Times are seconds, not negative; at least one whole turn.
    static SMViewConfig FromRecord(const engine::data::Field& record);
};

}  // namespace game::slot_machine
