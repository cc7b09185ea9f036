/*
 * Plays whole levels of the real game in virtual time and reports what they cost and earned.
 * RunSimulation fills an in-memory store, from the save if asked, and runs a GameApp on it with a
 * SimulationDriver attached. The driver's signal handlers add to two running tallies, one for the
 * current wave and one for the current level; AfterFrame closes finished levels and decides when
 * the run ends. The CSV and the save are written after the app has returned success, so a stalled
 * or failed run leaves both alone.
 */
#include "game/shell/simulation.h"

#include <fmt/core.h>

#include <cmath>
#include <exception>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/di/container.h"
#include "engine/loop/main_loop.h"
#include "engine/signals/signal_bus.h"
#include "engine/storage/data_dir.h"
#include "engine/storage/sqlite_preferences.h"
#include "game/economy/currency_signals.h"
#include "game/economy/game_progress_service.h"
#include "game/shell/event_log.h"
#include "game/shell/game_app.h"
#include "game/shell/signals/game_signals.h"

namespace game::shell {

namespace {

using model::CurrencyType;

// Virtual frames of a quarter second: exact in binary, so every run lands on the same instants,
// and coarse enough that a level plays in a few milliseconds.
constexpr double kFrameSeconds = 0.25;

// What the simulator counts, per level and per wave.
struct Tally {
    std::int64_t spins = 0;
    std::int64_t energySpent = 0;
    // Net change, so Soft that is spent lowers it and it can go below zero.
    std::int64_t softEarned = 0;
    std::int64_t wavesWon = 0;
    std::int64_t wavesLost = 0;
    // Game time at which this tally began. Resetting with Tally{} zeroes it, so each reset has to
    // be followed by a new start time.
    std::int64_t startMs = 0;
};

// One ended attempt at a wave. Its tally has exactly one of wavesWon and wavesLost set to 1.
struct WaveRow {
    std::int32_t level = 0, wave = 0;
    bool won = false, boss = false;
    Tally tally;
    std::int64_t gameMs = 0;
};

struct LevelRow {
    std::int32_t level = 0;
    Tally tally;
    std::int64_t gameMs = 0;
};

// Listens to the game's own signals and ends the run once the levels are done, or when no wave
// has ended for too long.
class SimulationDriver final : public IGameDriver {
public:
    // Both arguments are kept by reference and must outlive the driver.
    SimulationDriver(const SimulationOptions& options, std::ostream& out) : _options(options), _out(out) {}

    void Attach(engine::di::Container& project, engine::loop::MainLoop& loop) override {
        _loop = &loop;
        auto& bus = project.Resolve<engine::signals::SignalBus>();
        _connections.push_back(bus.Connect<::Signals::GameStartSignal>([this, &project] {
            // Not before: resolved ahead of the project's start, the progress would be built
            // before the storage it loads from.
            _progress = &project.Resolve<economy::GameProgressService>();
            _started = true;
            // The level, wave and stall clocks start together here, so the frames spent on
            // start-up count towards none of them.
            _level.startMs = _wave.startMs = _lastWaveEndMs = NowMs();
        }));
        // A spin is its price paid: auto-spin spins without the click's analytics signal, and
        // nothing else in a battle spends energy.
        _connections.push_back(bus.Connect<game::signals::CurrencyValueChangeSignal>(
            [this](const game::signals::CurrencyValueChangeSignal& s) {
                // A price of 5 arrives as a Difference of -5: one spin more, and subtracting it
                // adds 5 to energySpent. Energy gained matches neither branch and is left out.
                if (s.Type == CurrencyType::Energy && s.Difference < 0) {
                    ++_level.spins;
                    ++_wave.spins;
                    _level.energySpent -= s.Difference;
                    _wave.energySpent -= s.Difference;
                } else if (s.Type == CurrencyType::Soft) {
                    _level.softEarned += s.Difference;
                    _wave.softEarned += s.Difference;
                }
            }));
        _connections.push_back(bus.Connect<::Signals::LevelSignal>([this](const ::Signals::LevelSignal& s) {
            // The signal also comes with neither flag set; such a one ends no wave and must not
            // close the tally.
            if (!s.waveComplete && !s.waveFailed) return;
            const std::int64_t now = NowMs();
            (s.waveComplete ? _level.wavesWon : _level.wavesLost) += 1;
            // The row takes its copy of the wave tally before the reset below. The running tally
            // does not count its own result, so that is set on the row.
            WaveRow row{s.level, s.wave, s.waveComplete, s.bossWave, _wave, now - _wave.startMs};
            (s.waveComplete ? row.tally.wavesWon : row.tally.wavesLost) = 1;
            _waves.push_back(row);
            _wave = Tally{};
            // The next wave's time starts where this one ended, which leaves no gap between rows:
            // any pause between waves belongs to the later one.
            _wave.startMs = _lastWaveEndMs = now;
        }));
        // Just notes the level for AfterFrame to close. bossLevel counts from 0 and the other
        // numbers from 1, so bossLevel 0 closes level 1.
        _connections.push_back(bus.Connect<::Signals::BossDefeatedSignal>(
            [this](const ::Signals::BossDefeatedSignal& s) { _levelDone = s.bossLevel + 1; }));
    }

    // The level closes at the end of the frame its boss was reported beaten in, so that the
    // boss reward granted in answer to the same signal counts in it.
    std::optional<int> AfterFrame() override {
        const std::int64_t now = NowMs();
        if (_levelDone) {
            // What came after the boss wave ended (its coins still landing, the boss reward)
            // belongs to that wave, so a level's waves add up to the level.
            if (!_waves.empty() && _waves.back().level == *_levelDone) {
                // If the boss wave ended at 60000 ms and the level closes at 61000 ms, the row
                // gains 1000 ms and whatever was counted in between.
                WaveRow& last = _waves.back();
                last.tally.spins += _wave.spins;
                last.tally.energySpent += _wave.energySpent;
                last.tally.softEarned += _wave.softEarned;
                last.gameMs += now - _wave.startMs;
            }
            // These counts are now in the boss wave's row, so the next wave must start from zero
            // or they would appear twice.
            _wave = Tally{};
            _wave.startMs = _lastWaveEndMs = now;
            LevelRow row{*_levelDone, _level, now - _level.startMs};
            _levels.push_back(row);
            _out << fmt::format("level={} spins={} energy_spent={} soft_earned={} waves_won={} waves_lost={} game_ms={}\n",
                                row.level, row.tally.spins, row.tally.energySpent, row.tally.softEarned,
                                row.tally.wavesWon, row.tally.wavesLost, row.gameMs);
            _out.flush();
            _levelDone.reset();
            _level = Tally{};
            _level.startMs = now;
            // A returned value ends the run with that status; nullopt at the end lets it go on.
            if (static_cast<int>(_levels.size()) >= _options.levels) return 0;
        }
        // The default 1800 seconds make 1,800,000 ms, which is 7200 quarter-second frames; the run
        // stalls on the first frame past that. _started also guards _progress, which is null until
        // the game starts.
        if (_started && static_cast<double>(now - _lastWaveEndMs) > _options.stallAfterSeconds * 1000.0) {
            _out << "stalled level=" << _progress->GetActualLevel() << " wave=" << _progress->GetActualStageByLevel()
                 << "\n";
            _out.flush();
            return kExitSimulationStalled;
        }
        return std::nullopt;
    }

    // The handlers hold this driver and the project container by reference, so they must go before
    // either does. The collected rows stay for WriteCsv.
    void Detach() override { _connections.clear(); }

    // Writes each level's waves followed by the level itself. The wave index moves forward through
    // both lists once, which relies on rows having been added in level order. With waves of levels
    // 1, 1 and 2 and just level 1 completed, two wave rows and one level row come out; the
    // unfinished level's wave is left out.
    void WriteCsv(std::ostream& csv) const {
        csv << "kind,level,wave,result,spins,energy_spent,soft_earned,waves_won,waves_lost,game_ms\n";
        std::size_t wave = 0;
        for (const LevelRow& level : _levels) {
            for (; wave < _waves.size() && _waves[wave].level <= level.level; ++wave) {
                const WaveRow& w = _waves[wave];
                csv << fmt::format("wave,{},{},{},{},{},{},{},{},{}\n", w.level, w.wave,
                                   w.won ? (w.boss ? "boss_won" : "won") : (w.boss ? "boss_lost" : "lost"),
                                   w.tally.spins, w.tally.energySpent, w.tally.softEarned, w.tally.wavesWon,
                                   w.tally.wavesLost, w.gameMs);
            }
            // The empty wave and result fields keep a level row at the header's ten columns.
            csv << fmt::format("level,{},,,{},{},{},{},{},{}\n", level.level, level.tally.spins,
                               level.tally.energySpent, level.tally.softEarned, level.tally.wavesWon,
                               level.tally.wavesLost, level.gameMs);
        }
    }

private:
    // Valid once Attach has set the loop.
    std::int64_t NowMs() const { return _loop->Time().TimeMs(); }

    const SimulationOptions& _options;
    std::ostream& _out;
    const engine::loop::MainLoop* _loop = nullptr;
    const economy::GameProgressService* _progress = nullptr;
    bool _started = false;
    // Set by the boss signal and cleared by AfterFrame; holds the level number as shown to the
    // player.
    std::optional<std::int32_t> _levelDone;
    Tally _level, _wave;
    // Where the stall clock counts from: the last wave's end, the game's start or a level's close,
    // whichever came latest.
    std::int64_t _lastWaveEndMs = 0;
    std::vector<LevelRow> _levels;
    std::vector<WaveRow> _waves;
    std::vector<engine::signals::Connection> _connections;
};

// Copies each listed value under its own type, skipping keys that have none. Other keys already in
// the target stay as they are.
void CopyValues(const std::vector<std::string>& keys, const engine::storage::IPreferences& from,
                engine::storage::IPreferences& to) {
    for (const auto& key : keys) {
        const auto value = from.GetValue(key);
        if (!value) continue;
        if (const auto* i = std::get_if<std::int64_t>(&*value)) to.SetInt(key, *i);
        else if (const auto* d = std::get_if<double>(&*value)) to.SetFloat(key, *d);
        else to.SetString(key, std::get<std::string>(*value));
    }
}

}  // namespace

int RunSimulation(const SimulationOptions& options, std::ostream& out, std::ostream& err, IGameDriver* watcher) {
    if (options.levels < 1) {
        err << "simulate: --levels is at least 1\n";
        return kExitBadArguments;
    }
    auto store = std::make_shared<engine::storage::MemoryPreferences>();
    std::filesystem::path dataDir;
    try {
        dataDir = engine::storage::ResolveDataDir(options.dataDir);
        // Without a save file the store stays empty, and the run begins as a first launch would.
        if (options.fromSave &&
            std::filesystem::exists(dataDir / engine::storage::SqlitePreferences::kFileName)) {
            const engine::storage::SqlitePreferences save(dataDir);
            CopyValues(save.Keys(), save, *store);
        }
    } catch (const std::exception& e) {
        err << "simulate: cannot read the save: " << e.what() << "\n";
        return kExitStartupFailed;
    }

    GameOptions game;
    game.headless = true;
    game.fast = true;
    game.acceptPrivacy = true;
    game.seed = options.seed;
    game.dataDir = dataDir;
    game.dataRoot = options.dataRoot;
    game.logToFile = false;
    game.logLevel = options.logLevel;
    game.autoPlay = true;
    // The game plays on this shared store, which is still here after the run to be copied into the
    // save.
    game.memoryStorage = store;
    game.offline = true;
    game.frameSeconds = kFrameSeconds;
    game.draw = false;
    game.eventLogFile = options.eventLogFile;

    // Declared before the app, which is given a reference to it, so that it is destroyed after the
    // app.
    SimulationDriver driver(options, out);
    // The notice's text and anything else the game says on its console go with the logs.
    GameApp app(game, err, err);
    if (watcher) app.AddDriver(*watcher);
    app.AddDriver(driver);
    const int status = app.Run();
    if (status != kExitOk) return status;

    if (!options.csvFile.empty()) {
        std::ofstream csv(options.csvFile, std::ios::binary | std::ios::trunc);
        driver.WriteCsv(csv);
        // A stream that failed to open ignores the writes and stays failed, so this check covers
        // that case too. Returning here also skips the save below.
        if (!csv) {
            err << "simulate: cannot write " << options.csvFile.string() << "\n";
            return kExitStartupFailed;
        }
    }
    if (options.save) {
        try {
            engine::storage::SqlitePreferences save(dataDir);
            // CopyValues only sets keys, so without this a key missing from the run's store would
            // survive from the old save.
            save.DeleteAll();
            CopyValues(store->Keys(), *store, save);
            save.Save();
        } catch (const std::exception& e) {
            err << "simulate: cannot write the save: " << e.what() << "\n";
            return kExitStartupFailed;
        }
    }
    out << "simulated levels=" << options.levels << " seed=" << options.seed << "\n";
    out.flush();
    return kExitOk;
}

}  // namespace game::shell
