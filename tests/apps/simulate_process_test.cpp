// `reelbound simulate` and the game's test-driver flags run as a designer's tool or a test would
// run them: usage errors, the stall exit, and a save left alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "engine/data/document.h"
#include "engine/storage/sqlite_preferences.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using apps_test::ChildProcess;
using apps_test::ProcessResult;

// Takes the arguments by value, so putting the executable in front leaves the caller's list
// unchanged and a test can run the same list twice.
ProcessResult Reelbound(std::vector<std::string> args) {
    args.insert(args.begin(), REELBOUND_EXECUTABLE);
    return ChildProcess(args).Wait();
}

TEST(SimulateProcess, BadArgumentsExitTwoAndPrintNoLevel) {
    test_support::TempDir files;
    // Both lines are valid JSON, but the second gives "click" one number. The expected message
    // therefore counts lines from 1 and points at the field: "bad.jsonl:2: /click: ".
    test_support::WriteFile(files / "bad.jsonl", "{\"at_ms\":100,\"key\":\"space\"}\n{\"at_ms\":200,\"click\":[1]}\n");
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // Each entry pairs a command line with text its message must contain: a missing --levels, a
    // zero or non-numeric count, --from-save without a data folder, a flag simulate refuses, a
    // malformed input file and an absent one.
    const Case cases[] = {
        {{"simulate", "--seed", "7"}, "--levels"},
        {{"simulate", "--levels", "0"}, "--levels"},
        {{"simulate", "--levels", "x"}, "--levels"},
        {{"simulate", "--levels", "1", "--from-save"}, "--data-dir"},
        {{"simulate", "--levels", "1", "--speed", "2"}, "--speed"},
        {{"--headless", "--fast", "--input", (files / "bad.jsonl").string()}, "bad.jsonl:2: /click: "},
        {{"--headless", "--fast", "--input", (files / "none.jsonl").string()}, "none.jsonl"},
    };
    for (const Case& c : cases) {
        const ProcessResult run = Reelbound(c.args);
        SCOPED_TRACE(c.args.back());
        EXPECT_EQ(run.exitCode, 2) << run.err;
        // The message may come on either stream, so both are searched.
        EXPECT_NE((run.err + run.out).find(c.message), std::string::npos) << run.err << run.out;
        // Level lines start with "level=", so its absence shows that no level was reported before
        // the arguments were refused.
        EXPECT_EQ(run.out.find("level="), std::string::npos);
    }
}

// Shipped data the game cannot use stops the simulation before any level, naming the field.
TEST(SimulateProcess, BrokenContentExitsFiveNamingTheFileAndField) {
    test_support::TempDir data, saves;
    // The change is made in a temporary copy, which keeps the shipped data intact for the other
    // tests.
    fs::copy(REELBOUND_DATA_DIR, data.Path(), fs::copy_options::recursive);
    const fs::path config = data / "config/slot_machine_config.json";
    std::string text = test_support::ReadFile(config);
    const auto at = text.find("\"spinEnergyPrice\": 1");
    ASSERT_NE(at, std::string::npos);
    // The searched text is 20 characters long: 17 for the quoted key, then the colon, the space
    // and the digit. Replacing exactly those leaves valid JSON in which the price has the wrong
    // type. If the shipped price or its spacing changes, the assertion above fails first.
    text.replace(at, 20, "\"spinEnergyPrice\": \"one\"");
    test_support::WriteFile(config, text);
    const ProcessResult run = Reelbound({"simulate", "--levels", "1", "--seed", "7", "--data-dir", saves.Path().string(),
                                         "--content-dir", data.Path().string()});
    EXPECT_EQ(run.exitCode, 5) << run.err;
    EXPECT_NE(run.err.find("config/slot_machine_config.json: /spinEnergyPrice: "), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
}

// No spin can ever be paid (a price above the full bar, which refills stop at), so no wave ever
// ends: after 30 virtual minutes the run stops where it stood, and nothing is saved.
TEST(SimulateProcess, AStalledRunExitsSixNamingWhereItStoodAndLeavesTheSaveAlone) {
    test_support::TempDir data, saves;
    fs::copy(REELBOUND_DATA_DIR, data.Path(), fs::copy_options::recursive);
    const fs::path config = data / "config/slot_machine_config.json";
    std::string text = test_support::ReadFile(config);
    const auto at = text.find("\"spinEnergyPrice\": 1");
    ASSERT_NE(at, std::string::npos);
    // Unlike a string, 1000 is a price the loader accepts, so the run gets past content loading
    // and stalls in play, with exit status 6 instead of 5.
    text.replace(at, 20, "\"spinEnergyPrice\": 1000");
    test_support::WriteFile(config, text);
    const ProcessResult run = Reelbound({"simulate", "--levels", "1", "--seed", "7", "--save", "--data-dir",
                                         saves.Path().string(), "--content-dir", data.Path().string()});
    EXPECT_EQ(run.exitCode, 6) << run.err;
    EXPECT_EQ(run.out, "stalled level=1 wave=1\n");
    EXPECT_FALSE(fs::exists(saves / "preferences.sqlite3")) << "a stalled run writes no save, --save or not";
}

// Keeps empty lines, so a stray blank line in the output changes the count and fails the size
// checks of the callers. A final newline adds no entry.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// "level=1 spins=7 ..." -> {level: 1, spins: 7, ...}
std::map<std::string, long long> Numbers(const std::string& line) {
    std::map<std::string, long long> fields;
    std::istringstream in(line);
    // Words without "=" are skipped: "simulated levels=3 seed=7" yields levels 3 and seed 7. A
    // value that does not start with a number makes stoll throw.
    for (std::string pair; in >> pair;) {
        const auto eq = pair.find('=');
        if (eq != std::string::npos) fields[pair.substr(0, eq)] = std::stoll(pair.substr(eq + 1));
    }
    return fields;
}

// A designer's run: three levels on the shipped data print three level lines and the summary,
// a rerun prints the very bytes, and the save in the data folder is not touched.
TEST(SimulateProcess, ThreeLevelsPrintTheirLinesTheSameEveryRunAndLeaveTheSaveAlone) {
    test_support::TempDir saves, files;
    // A real launch first creates the save file; without it there would be nothing to compare with
    // after the simulations.
    ASSERT_EQ(Reelbound({"--headless", "--fast", "--accept-privacy", "--quit-after-start", "--data-dir",
                         saves.Path().string()})
                  .exitCode,
              0);
    const std::string save = test_support::ReadFile(saves / "preferences.sqlite3");
    const std::vector<std::string> args{"simulate", "--levels", "3", "--seed", "7", "--data-dir", saves.Path().string(),
                                        "--csv", (files / "levels.csv").string()};
    const ProcessResult run = Reelbound(args);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto lines = Lines(run.out);
    // Three level lines and one summary line.
    ASSERT_EQ(lines.size(), 4u) << run.out;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(lines[i]);
        auto level = Numbers(lines[i]);
        EXPECT_EQ(lines[i].rfind("level=" + std::to_string(i + 1) + " spins=", 0), 0u);
        // Presence is checked with count() before the reads below, because operator[] on the map
        // would insert a missing field as 0.
        for (const char* field : {"spins", "energy_spent", "soft_earned", "waves_won", "waves_lost", "game_ms"})
            EXPECT_EQ(level.count(field), 1u) << field;
        EXPECT_GT(level["spins"], 0);
        EXPECT_GE(level["waves_won"], 1) << "the boss wave at least";
        EXPECT_GT(level["game_ms"], 0);
    }
    EXPECT_EQ(lines[3], "simulated levels=3 seed=7");
    EXPECT_EQ(Reelbound(args).out, run.out) << "a seed names one run";
    EXPECT_EQ(test_support::ReadFile(saves / "preferences.sqlite3"), save) << "no --save, no write";

    // The CSV's level rows say what the lines say, and the plot script draws them.
    const std::string csv = test_support::ReadFile(files / "levels.csv");
    EXPECT_EQ(csv.rfind("kind,level,wave,result,spins,energy_spent,soft_earned,waves_won,waves_lost,game_ms\n", 0), 0u);
    // The leading newline ties the match to the start of a row. In a level row the wave and result
    // columns are empty, hence the three commas after the 3.
    EXPECT_NE(csv.find("\nlevel,3,,,"), std::string::npos) << csv;
    // Importing matplotlib in a child process tells whether the plot script can run. The skip
    // comes after the simulation and CSV checks, so those count on machines without the library
    // too.
    if (ChildProcess({"/usr/bin/python3", "-c", "import matplotlib"}).Wait().exitCode != 0)
        GTEST_SKIP() << "python3-matplotlib is not installed (scripts/setup installs it)";
    // The scripts folder is looked up beside the data folder, which needs REELBOUND_DATA_DIR to
    // have no trailing slash: parent_path() would then strip only the slash.
    const fs::path script = fs::path(REELBOUND_DATA_DIR).parent_path() / "scripts" / "plot-simulation";
    const ProcessResult plot = ChildProcess({script.string(), (files / "levels.csv").string(), (files / "levels.png").string()}).Wait();
    ASSERT_EQ(plot.exitCode, 0) << plot.err;
    // A PNG file starts with a non-text byte followed by the letters "PNG", so the comparison
    // starts at offset 1.
    EXPECT_EQ(test_support::ReadFile(files / "levels.png").substr(1, 3), "PNG");
}

// --save writes the simulated progress: the next launch starts on the level after the last one
// played, with the bosses counted and the Soft the levels earned.
TEST(SimulateProcess, ASavedSimulationIsWhereTheNextLaunchStarts) {
    test_support::TempDir saves;
    const ProcessResult run =
        Reelbound({"simulate", "--levels", "2", "--seed", "7", "--save", "--data-dir", saves.Path().string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 3u) << run.out;
    long long earned = 0;
    // Adds up the two level lines; lines[2] is the summary and has no part in the sum.
    for (int i = 0; i < 2; ++i) earned += Numbers(lines[i])["soft_earned"];
    {
        // The enclosing block ends this object's life before the launch below opens the same data
        // folder.
        engine::storage::SqlitePreferences save(saves.Path());
        const auto progress = engine::data::Document::Parse(save.GetString("Gamepaly Progress"), "progress").Root();
        // The stored number is one below the level shown to the player: after two simulated levels
        // it is 2, and the launch below reports level=3.
        EXPECT_EQ(progress.Get<int>("Level"), 2);
        EXPECT_FALSE(progress.Get<bool>("IsBossStage"));
        EXPECT_EQ(progress.Get<int>("IsBossCount"), 2);
        const auto config = engine::data::Document::Load(fs::path(REELBOUND_DATA_DIR) / "config/game_config.json").Root();
        // The starting amount is read from the shipped config, so changing that default does not
        // break the sum.
        const long long startingSoft = config["currenciesDefaultValues"].Get<long long>("Soft");
        const auto currencies = engine::data::Document::Parse(save.GetString("Currencies"), "currencies").Root();
        EXPECT_EQ(currencies.Get<long long>("Soft"), startingSoft + earned);
    }
    const ProcessResult launch = Reelbound(
        {"--headless", "--fast", "--accept-privacy", "--quit-after-start", "--data-dir", saves.Path().string()});
    ASSERT_EQ(launch.exitCode, 0) << launch.err;
    // Other output may come before the start message, so only the last line is compared, and only
    // its beginning.
    EXPECT_EQ(apps_test::LastLine(launch.out).rfind("started level=3 wave=1", 0), 0u) << launch.out;
}

}  // namespace
