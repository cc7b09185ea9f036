// `reelbound simulate` and the game's test-driver flags run as a designer's tool or a test would
// run them: usage errors, the stall exit, and a save left alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "child_process.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using apps_test::ChildProcess;
using apps_test::ProcessResult;

ProcessResult Reelbound(std::vector<std::string> args) {
    args.insert(args.begin(), REELBOUND_EXECUTABLE);
    return ChildProcess(args).Wait();
}

TEST(SimulateProcess, BadArgumentsExitTwoAndPrintNoLevel) {
    test_support::TempDir files;
    test_support::WriteFile(files / "bad.jsonl", "{\"at_ms\":100,\"key\":\"space\"}\n{\"at_ms\":200,\"click\":[1]}\n");
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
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
        EXPECT_NE((run.err + run.out).find(c.message), std::string::npos) << run.err << run.out;
        EXPECT_EQ(run.out.find("level="), std::string::npos);
    }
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
    text.replace(at, 20, "\"spinEnergyPrice\": 1000");
    test_support::WriteFile(config, text);
    const ProcessResult run = Reelbound({"simulate", "--levels", "1", "--seed", "7", "--save", "--data-dir",
                                         saves.Path().string(), "--content-dir", data.Path().string()});
    EXPECT_EQ(run.exitCode, 6) << run.err;
    EXPECT_EQ(run.out, "stalled level=1 wave=1\n");
    EXPECT_FALSE(fs::exists(saves / "preferences.sqlite3")) << "a stalled run writes no save, --save or not";
}

}  // namespace
