// The first hint of a fresh game, through the executable: the spin step is shown at the menu's
// spin button, a paid spin finishes it, and nothing else is stored as done.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "child_process.h"
#include "engine/storage/sqlite_preferences.h"
#include "support/loopback_sockets.h"
#include "support/temp_dir.h"

namespace {

using apps_test::ChildProcess;
using apps_test::ProcessResult;

const std::vector<std::string> kStepNames = {
    "Spin1",          "Update1",        "Update2",        "Update3",        "Update4",
    "NewCharacter1",  "NewCharacter2",  "NewCharacter3",  "NewCharacter4",  "TierUp1",
    "TierUp2",        "TierUp3",        "TierUp4",        "TierUp5"};

TEST(TutorialProcess, AFreshGameStoresSpin1AfterItsFirstPaidSpinAndNoOtherStep) {
    test_support::TempDir saves, files;
    // The game starts at about 4 s; Space spins once the dice shows, the quit comes 3 s later.
    test_support::WriteFile(files / "play.jsonl",
                            "{\"at_ms\":5000,\"key\":\"space\"}\n"
                            "{\"at_ms\":8000,\"quit\":true}\n");
    const std::string closed = "http://127.0.0.1:" + std::to_string(test_support::ClosedLoopbackPort());
    const ProcessResult run =
        ChildProcess({REELBOUND_EXECUTABLE, "--window", "540x960", "--fast", "--accept-privacy", "--seed", "7",
                      "--data-dir", saves.Path().string(), "--input", (files / "play.jsonl").string(),
                      "--status-url", closed + "/", "--sdk-origin", closed},
                     {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}, {"DISPLAY", std::nullopt}})
            .Wait();
    ASSERT_EQ(run.exitCode, 0) << run.err;

    const engine::storage::SqlitePreferences prefs(saves.Path());
    std::vector<std::string> stored;
    for (const auto& name : kStepNames)
        if (prefs.HasKey(name)) stored.push_back(name);
    EXPECT_EQ(stored, std::vector<std::string>{"Spin1"});
    EXPECT_EQ(prefs.GetInt("Spin1", -1), 1);
}

}  // namespace
