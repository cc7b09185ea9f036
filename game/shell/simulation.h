#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>

#include "engine/log/log.h"
#include "engine/platform/data_folder.h"

namespace game::shell {

class IGameDriver;

struct SimulationOptions {
    int levels = 1;
    std::uint64_t seed = 0;
    // Start from a copy of the save in dataDir (the default data folder when none is named)
    // instead of a first launch's defaults; write the outcome back there only with `save`.
    bool fromSave = false;
    bool save = false;
    std::optional<std::filesystem::path> dataDir;
    // Non-empty: one row per level and one per wave.
    std::filesystem::path csvFile;
    // Non-empty: the run's event log (game-time stamps only).
    std::filesystem::path eventLogFile;
    std::filesystem::path dataRoot = engine::platform::ShippedDataFolder();
    engine::log::Level logLevel = engine::log::Level::Warning;
    // A run in which no wave ends for this long has stalled.
    double stallAfterSeconds = 30 * 60;
};

// `reelbound simulate`: the whole game headless in virtual time (from the current real time),
// auto-spin on and result screens closing themselves, offline, its save in memory. Prints one
// line per completed level,
//   level=1 spins=31 energy_spent=31 soft_earned=1830 waves_won=6 waves_lost=1 game_ms=262000
// then "simulated levels=N seed=S". soft_earned is the level's net change of the Soft balance
// (damage coins and boss rewards alike), so the balance at the end is the balance at the start
// plus their sum. The numbers come from the signals the game fires: a spin is a paid price
// (CurrencyValueChangeSignal of Energy going down), waves from LevelSignal, the level's end from
// BossDefeatedSignal. The same seed and data print the same bytes. Returns the exit status: 0,
// 1 when the save cannot be read or written, 5 for content errors, 6 after
// "stalled level=L wave=W" when no wave ends in stallAfterSeconds.
// `watcher`, when given, is attached to the run too (an event log, a benchmark's clock).
int RunSimulation(const SimulationOptions& options, std::ostream& out, std::ostream& err, IGameDriver* watcher = nullptr);

}  // namespace game::shell
