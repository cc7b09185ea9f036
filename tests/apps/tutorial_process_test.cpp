// The first hint of a fresh game, through the executable: the spin step is shown at the menu's
// spin button, a paid spin finishes it, and nothing else is stored as done.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "child_process.h"
#include "engine/storage/sqlite_preferences.h"
#include "support/loopback_sockets.h"
#include "support/temp_dir.h"

namespace {

using apps_test::ChildProcess;
using apps_test::ProcessResult;

using Json = nlohmann::json;

const Json* FindPath(const Json& layout, const std::string& suffix) {
    for (const auto& o : layout["objects"]) {
        const std::string path = o.value("path", "");
        if (path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
            return &o;
    }
    return nullptr;
}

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

// Drawn on SDL's software renderer without a display: the bubble stands over the dice, centred
// on it, its pointer's tip a little above the button's top, in front of the tab bar.
TEST(TutorialProcess, TheSpinHintStandsAboveTheSpinButtonOverTheBattle) {
    test_support::TempDir saves, files;
    const auto shot = files / "spin1.png";
    const std::string closed = "http://127.0.0.1:" + std::to_string(test_support::ClosedLoopbackPort());
    const ProcessResult run =
        ChildProcess({REELBOUND_EXECUTABLE, "--window", "540x960", "--fast", "--accept-privacy", "--seed", "7",
                      "--data-dir", saves.Path().string(), "--status-url", closed + "/", "--sdk-origin", closed,
                      "--screenshot", shot.string(), "--screenshot-after-ms", "4500"},
                     {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}, {"DISPLAY", std::nullopt}})
            .Wait();
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::ifstream file(files / "spin1.layout.json");
    const Json layout = Json::parse(file);

    const Json* spin = FindPath(layout, "/SpinMenuButton");
    const Json* hint = FindPath(layout, "/TutorialHintAbove");
    const Json* text = FindPath(layout, "/TutorialHintAbove/Text");
    const Json* pointer = FindPath(layout, "/TutorialHintAbove/Pointer");
    ASSERT_TRUE(spin && hint && text && pointer) << layout.dump(1);
    EXPECT_EQ((*text)["text"], "Tap SPIN to roll the reels");
    const auto r = [](const Json* o, int i) { return (*o)["rect"][i].get<double>(); };
    EXPECT_NEAR(r(hint, 0) + r(hint, 2) / 2, r(spin, 0) + r(spin, 2) / 2, 0.5);
    EXPECT_NEAR(r(hint, 1) + r(hint, 3), r(spin, 1) - 0.3 * r(hint, 3), 0.5);
    EXPECT_LE(r(pointer, 1) + r(pointer, 3), r(spin, 1));
    EXPECT_GE(r(hint, 0), 0);
    EXPECT_LE(r(hint, 0) + r(hint, 2), 540);
    EXPECT_GT((*hint)["canvasOrder"].get<int>(), (*spin)["canvasOrder"].get<int>());
    // The words fit their box.
    const auto& bounds = (*text)["textBounds"];
    EXPECT_GE(bounds[0].get<double>(), r(text, 0));
    EXPECT_LE(bounds[0].get<double>() + bounds[2].get<double>(), r(text, 0) + r(text, 2));
    EXPECT_LE(bounds[1].get<double>() + bounds[3].get<double>(), r(text, 1) + r(text, 3));
}

}  // namespace
