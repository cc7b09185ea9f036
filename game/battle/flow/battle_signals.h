#pragma once
#include <cstdint>

// What the battle flow tells the rest of the game. `level` and `wave` are the numbers shown to
// the player (counted from 1).
namespace game::signals {

struct LevelSignal {
    bool bossStart = false;
    bool waveComplete = false;
    bool waveFailed = false;
    bool bossWave = false;
    std::int32_t level = 0;
    std::int32_t wave = 0;
};

// A won wave moved the stage counters on.
struct NextStageSignal {};

// The lost wave's enemies are gone; the defeat screen comes next.
struct PlayerTeamDefeatedSignal {};

}  // namespace game::signals
