#pragma once
#include <cstdint>
#include <filesystem>
#include <ostream>

namespace game::shell {

struct SpinSimulationOptions {
    int spins = 1;
    std::uint64_t seed = 0;
    // The bet multiplier to play at (one of the bet block's); the first level when 0.
    std::int32_t bet = 0;
    // The level as the player sees it (1 the first).
    std::int32_t level = 1;
    std::filesystem::path dataRoot;
};

// `reelbound spin-sim`: spins the slot machine headless in virtual time on the shipped content
// and the default team, with storage in memory. Each spin pays its price first; when energy runs
// short the run waits for the rewards service's energy refills. Prints one line per spin, then
//   spins=N energy_spent=... soft=... energy_won=... combo1=... combo2=... combo3=... wait_ms=... label="..."
// The same seed prints the same bytes. Returns the exit status: 0, 2 for a bet the block does not
// offer, 5 for content errors (printed one a line to `err`), 6 when energy can never come back.
int RunSpinSimulation(const SpinSimulationOptions& options, std::ostream& out, std::ostream& err);

}  // namespace game::shell
