// The test drivers of the game run in this process, headless and in virtual time: a script of
// actions, a recording that replays, auto-play and the simulator's exits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/di/container.h"
#include "engine/input/input_action.h"
#include "engine/log/log.h"
#include "engine/loop/main_loop.h"
#include "engine/storage/sqlite_preferences.h"
#include "game/economy/rewards/complex_reward.h"
#include "game/economy/rewards/currency_reward.h"
#include "game/economy/rewards/item_reward.h"
#include "game/economy/rewards/random_reward.h"
#include "game/shell/event_log.h"
#include "game/shell/game_app.h"
#include "game/shell/run_stats.h"
#include "game/shell/simulation.h"
#include "headless_options.h"
#include "support/loopback_sockets.h"
#include "support/temp_dir.h"

namespace game::shell {
namespace {

using test_options::Headless;

// Every action the key bindings make of the keys, with the game time it came at.
class ActionLog final : public IGameDriver {
public:
    void Attach(engine::di::Container& project, engine::loop::MainLoop& loop) override {
        _connection = project.Resolve<engine::input::InputActions>().Subscribe(1000, [this, &loop](auto action) {
            lines.push_back(std::to_string(std::llround(loop.Time().time * 1000)) + " " +
                            std::string(engine::input::ActionName(action)));
            return false;
        });
    }
    void Detach() override { _connection.Reset(); }
    std::vector<std::string> lines;

private:
    engine::signals::Connection _connection;
};

TEST(GameDrivers, AScriptedSpaceArrivesAsASpinAndItsQuitEndsTheRunRegularlyOnTime) {
    test_support::TempDir saves, files;
    test_support::WriteFile(files / "play.jsonl", "{\"at_ms\":510,\"key\":\"space\"}\n"
                                                  "{\"at_ms\":5000,\"key\":\"enter\"}\n"
                                                  "{\"at_ms\":6000,\"quit\":true}\n");
    GameOptions options = Headless(saves.Path());
    options.inputScript = files / "play.jsonl";
    std::ostringstream out, err;
    GameApp app(options, out, err);
    ActionLog actions;
    app.AddDriver(actions);
    EventLog log;
    app.AddDriver(log);
    EXPECT_EQ(app.Run(), kExitOk) << err.str();
    EXPECT_EQ(app.EndGameMs(), 6000);
    // 510 is not on a 60 Hz frame: it comes on the first frame past it; 5000 is the 300th.
    EXPECT_EQ(actions.lines, (std::vector<std::string>{"517 Spin", "5000 Spin"}));
    // Before the game the key does nothing; in the battle's first turn it spins, paying the price.
    EXPECT_NE(std::find(log.Lines().begin(), log.Lines().end(), "5000 CurrencyValueChangeSignal Energy amount=49 difference=-1"),
              log.Lines().end());
    EXPECT_EQ(std::count_if(log.Lines().begin(), log.Lines().end(),
                            [](const std::string& l) { return l.find("Energy") != std::string::npos; }),
              1);
    ASSERT_TRUE(app.GameStartMs().has_value()) << "the game started before the quit";
    EXPECT_TRUE(std::filesystem::exists(saves / "preferences.sqlite3")) << "a regular quit saves";
}

// --auto-play in a normal run: nobody presses anything, yet the first turn spins and waves are
// won; the run ends at its script's quit.
TEST(GameDrivers, AutoPlaySpinsFromTheFirstTurnWithoutAHand) {
    test_support::TempDir saves, files;
    test_support::WriteFile(files / "quit.jsonl", "{\"at_ms\":40000,\"quit\":true}\n");
    GameOptions options = Headless(saves.Path());
    options.autoPlay = true;
    options.inputScript = files / "quit.jsonl";
    std::ostringstream out, err;
    GameApp app(options, out, err);
    EventLog log;
    app.AddDriver(log);
    ASSERT_EQ(app.Run(), kExitOk) << err.str();
    EXPECT_EQ(app.EndGameMs(), 40000);
    auto has = [&](const std::string& text) {
        return std::any_of(log.Lines().begin(), log.Lines().end(),
                           [&](const std::string& l) { return l.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(has("SpinAnalyticSignal autoSpinEnabled level=1 wave=1"));
    EXPECT_TRUE(has("CurrencyValueChangeSignal Energy amount=49 difference=-1")) << "the first spin was paid";
    EXPECT_TRUE(has("LevelSignal waveComplete level=1 wave=1"));
}

// --quit-after-ms and --stats: the counts a soak watches, every period of game time and once at
// the regular quit that the game time asked for.
TEST(GameDrivers, StatsAreWrittenEveryPeriodAndAtTheQuitThatGameTimeAsksFor) {
    test_support::TempDir saves, files;
    GameOptions options = Headless(saves.Path());
    options.autoPlay = true;
    options.quitAfterMs = 12000;
    std::ostringstream out, err;
    GameApp app(options, out, err);
    RunStats stats(files / "stats.jsonl", 5.0);
    app.AddDriver(stats);
    ASSERT_EQ(app.Run(), kExitOk) << err.str();
    EXPECT_EQ(app.EndGameMs(), 12000);
    EXPECT_TRUE(std::filesystem::exists(saves / "preferences.sqlite3")) << "a regular quit saves";

    std::vector<std::string> lines;
    std::istringstream in(test_support::ReadFile(files / "stats.jsonl"));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 3u) << test_support::ReadFile(files / "stats.jsonl");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        EXPECT_EQ(lines[i].find(i < 2 ? "{\"game_ms\":" + std::to_string(5000 * (i + 1)) + ",\"level\":1,"
                                      : std::string("{\"game_ms\":12000,\"level\":1,")),
                  0u);
        // Once the battle is on, each count but the tasks has something in it; a minute's floor of
        // tasks can be none, on a frame between two flows.
        for (const char* count : {"\"scene_objects\":0,", "\"pooled_views\":0,", "\"view_templates\":0,",
                                  "\"timers\":0,"})
            EXPECT_EQ(lines[i].find(count), std::string::npos) << count;
        EXPECT_NE(lines[i].find(",\"pending_tasks\":"), std::string::npos);
    }
}

TEST(GameDrivers, AScriptThatCannotBePlayedIsAUsageErrorNamingItsLine) {
    test_support::TempDir saves, files;
    test_support::WriteFile(files / "bad.jsonl", "{\"at_ms\":500,\"key\":\"space\"}\n{\"at_ms\":9,\"jump\":true}\n");
    GameOptions options = Headless(saves.Path());
    options.inputScript = files / "bad.jsonl";
    std::ostringstream out, err;
    GameApp app(options, out, err);
    EXPECT_EQ(app.Run(), kExitBadArguments);
    EXPECT_NE(err.str().find("bad.jsonl:2: "), std::string::npos) << err.str();
    EXPECT_FALSE(std::filesystem::exists(saves / "preferences.sqlite3")) << "nothing started";
}

// A run played (here by a script) and recorded replays from the copy of its starting save to
// the same event log: the same seed, the same frames, the same actions.
TEST(GameDrivers, ARecordedRunReplaysToTheSameEventLog) {
    test_support::TempDir saves, files, replaySaves;
    // A second launch, so that the recording starts from a save that is not empty.
    {
        GameOptions first = Headless(saves.Path());
        first.quitAfterStart = true;
        std::ostringstream out, err;
        ASSERT_EQ(GameApp(first, out, err).Run(), kExitOk) << err.str();
    }
    test_support::WriteFile(files / "play.jsonl", "{\"at_ms\":4800,\"key\":\"space\"}\n"
                                                  "{\"at_ms\":5200,\"click\":[270,880]}\n"
                                                  "{\"at_ms\":5400,\"hold\":[270,880],\"ms\":900}\n"
                                                  "{\"at_ms\":7000,\"quit\":true}\n");
    GameOptions played = Headless(saves.Path());
    played.inputScript = files / "play.jsonl";
    played.recordFile = files / "run.jsonl";
    EventLog playedLog;
    {
        std::ostringstream out, err;
        GameApp app(played, out, err);
        app.AddDriver(playedLog);
        engine::log::Capture logged;
        ASSERT_EQ(app.Run(), kExitOk) << err.str();
        EXPECT_TRUE(logged.Contains("with seed 7 (replay with --seed 7)")) << "the seed a replay needs is said";
    }
    const std::string recording = test_support::ReadFile(files / "run.jsonl");
    EXPECT_NE(recording.find("{\"at_ms\":4800,\"key\":\"space\"}"), std::string::npos);
    EXPECT_NE(recording.find("\"hold\":[270,880],\"ms\":900"), std::string::npos);
    EXPECT_NE(recording.find("{\"frame_s\":"), std::string::npos);
    ASSERT_TRUE(std::filesystem::exists(files / "run.jsonl.save" / "preferences.sqlite3"));

    std::filesystem::copy(files / "run.jsonl.save", replaySaves.Path(), std::filesystem::copy_options::recursive);
    GameOptions replay = Headless(replaySaves.Path());
    replay.inputScript = files / "run.jsonl";
    EventLog replayLog;
    {
        std::ostringstream out, err;
        GameApp app(replay, out, err);
        app.AddDriver(replayLog);
        ASSERT_EQ(app.Run(), kExitOk) << err.str();
        EXPECT_EQ(app.EndGameMs(), 7000);
    }
    ASSERT_FALSE(playedLog.Lines().empty());
    EXPECT_EQ(replayLog.Lines(), playedLog.Lines());
    EXPECT_EQ(replayLog.Hash(), playedLog.Hash());
}

// No spin can ever be paid (a price above the full bar), so no wave ends: the run stops where
// it stood, from a first launch or from a copy of a save (whose progress must be loaded before
// anything reads it), and writes nothing, --save or not.
TEST(Simulation, ARunWithoutAWaveEndStallsNamingWhereItStoodAndSavesNothing) {
    test_support::TempDir data;
    std::filesystem::copy(REELBOUND_DATA_DIR, data.Path(), std::filesystem::copy_options::recursive);
    std::string config = test_support::ReadFile(data / "config/slot_machine_config.json");
    const auto at = config.find("\"spinEnergyPrice\": 1");
    ASSERT_NE(at, std::string::npos);
    config.replace(at, 20, "\"spinEnergyPrice\": 1000");
    test_support::WriteFile(data / "config/slot_machine_config.json", config);

    struct Case {
        const char* name;
        bool fromSave;
        const char* stalled;
    };
    for (const Case& c : {Case{"first launch", false, "stalled level=1 wave=1\n"},
                          Case{"from a save on level 3", true, "stalled level=3 wave=1\n"}}) {
        SCOPED_TRACE(c.name);
        test_support::TempDir saves;
        std::string before;
        if (c.fromSave) {
            {
                engine::storage::SqlitePreferences save(saves.Path());
                save.SetString("Gamepaly Progress",
                               R"({"Level":2,"Stage":9,"CurrentStage":0,"Rage":0.0,"IsBossStage":false,"IsBossCount":2})");
                save.Save();
            }
            before = test_support::ReadFile(saves / "preferences.sqlite3");
        }
        SimulationOptions options;
        options.dataRoot = data.Path();
        options.levels = 2;
        options.seed = 7;
        options.dataDir = saves.Path();
        options.fromSave = c.fromSave;
        options.save = true;
        // A short limit keeps the test quick; the command's is 30 virtual minutes.
        options.stallAfterSeconds = 60;
        std::ostringstream out, err;
        EventLog log;
        EXPECT_EQ(RunSimulation(options, out, err, &log), kExitSimulationStalled) << err.str();
        EXPECT_EQ(out.str(), c.stalled);
        EXPECT_EQ(err.str().find("neither loaded nor saved"), std::string::npos) << err.str();
        if (c.fromSave) {
            EXPECT_EQ(test_support::ReadFile(saves / "preferences.sqlite3"), before);
        } else {
            EXPECT_FALSE(std::filesystem::exists(saves / "preferences.sqlite3"));
        }
        EXPECT_FALSE(log.Lines().empty());
    }
}

// A boss reward is a bundle, whose own amount is always 0: the line must show what its parts gave.
TEST(EventLogLines, ARewardLineNamesWhatEachGrantingPartGave) {
    using namespace game::economy;
    auto item = [](std::string itemId, int amount) {
        auto reward = std::make_shared<ItemReward>("part", 0, std::move(itemId));
        reward->SetAwardAmount(amount);
        return reward;
    };
    auto pick = std::make_shared<RandomReward>();
    pick->SetRewards({item("card_Knight", 1), item("card_Druid", 2)});
    pick->SetSelectedReward(pick->Rewards()[1]);
    auto unpicked = std::make_shared<RandomReward>();
    unpicked->SetRewards({item("card_Knight", 1)});
    const struct {
        RewardPtr reward;
        std::string line;
    } cases[] = {
        {std::make_shared<ComplexReward>("Boss Reward: 0", 0,
                                         RewardList{item("soft", 100), pick,
                                                    std::make_shared<CurrencyReward>("e", 0, model::CurrencyType::Energy, 5)}),
         "RewardReceivedSignal id=\"Boss Reward: 0\" grants=soft:100,card_Druid:2,Energy:5"},
        {std::make_shared<CurrencyReward>("Energy Refill", 0, model::CurrencyType::Energy, 40),
         "RewardReceivedSignal id=\"Energy Refill\" grants=Energy:40"},
        {std::make_shared<ComplexReward>("Empty", 0, RewardList{unpicked}), "RewardReceivedSignal id=\"Empty\" grants=none"},
        {nullptr, "RewardReceivedSignal none"},
    };
    for (const auto& c : cases) EXPECT_EQ(RewardReceivedLine(c.reward.get()), c.line);
}

// A seed names one run: the event log of three simulated levels, stamped with game time only,
// is pinned, and so equal in Debug and Release. A change to the battle's draws, its tuning or
// its order of events shows here first: pin the new hash deliberately when that is the intent
// (`reelbound simulate --levels 3 --seed 7 --event-log FILE` writes the lines it hashes).
TEST(Simulation, ThreeSeededLevelsArePinnedByTheirEventLog) {
    test_support::TempDir saves;
    SimulationOptions options;
    options.levels = 3;
    options.seed = 7;
    options.dataDir = saves.Path();
    std::ostringstream out, err;
    EventLog log;
    ASSERT_EQ(RunSimulation(options, out, err, &log), kExitOk) << err.str();
    EXPECT_EQ(log.Hash(), "576ca4600842ab8d") << out.str();
    for (const auto& line : log.Lines()) ASSERT_TRUE(std::isdigit(static_cast<unsigned char>(line[0]))) << line;
    EXPECT_EQ(out.str().substr(out.str().rfind('\n', out.str().size() - 2) + 1), "simulated levels=3 seed=7\n");
}

}  // namespace
}  // namespace game::shell
