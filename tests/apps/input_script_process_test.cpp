// A windowed game (on SDL's dummy video driver: software drawing, no display needed) played by
// an --input script through its real buttons and keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "child_process.h"
#include "support/loopback_sockets.h"
#include "support/temp_dir.h"

namespace {

using apps_test::ChildProcess;
using apps_test::ProcessResult;

std::vector<std::string> GameLines(const std::string& log, const std::string& without) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < log.size()) {
        const auto end = log.find('\n', start);
        const std::string line = log.substr(start, end - start);
        if (line.find(without) == std::string::npos) lines.push_back(line);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

ProcessResult Play(const test_support::TempDir& saves, const test_support::TempDir& files, const std::string& script) {
    test_support::WriteFile(files / "play.jsonl", script);
    const std::string closed = "http://127.0.0.1:" + std::to_string(test_support::ClosedLoopbackPort());
    return ChildProcess({REELBOUND_EXECUTABLE, "--window", "540x960", "--fast", "--accept-privacy", "--seed", "7",
                         "--data-dir", saves.Path().string(), "--input", (files / "play.jsonl").string(),
                         "--event-log", (files / "events").string(), "--status-url", closed + "/", "--sdk-origin",
                         closed},
                        {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}, {"DISPLAY", std::nullopt}})
        .Wait();
}

// The reels spin from the main menu's dice (the centre of the tab bar, at 270,900 of the
// 540x960 window): a click or a keyed spin pays one spin, a long press switches auto-spin on (and
// spins at once) and Escape switches it off again.
TEST(InputScriptProcess, TheMenusDiceSpinsAndALongPressRunsAutoSpinUntilEscape) {
    struct Case {
        const char* name;
        std::string script;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"a long press, then Escape",
         "{\"at_ms\":5000,\"hold\":[270,900],\"ms\":1000}\n"
         "{\"at_ms\":9000,\"key\":\"escape\"}\n"
         "{\"at_ms\":9100,\"quit\":true}\n",
         // The spin button's hold threshold (0.6 s) after the press.
         {"4033 GameStartSignal level=1 wave=1", "5600 SpinAnalyticSignal autoSpinEnabled level=1 wave=1",
          "5600 SpinButtonSignal", "5600 CurrencyValueChangeSignal Energy amount=49 difference=-1",
          "9000 SpinAnalyticSignal autoSpinDisabled level=1 wave=1"}},
        {"a click",
         "{\"at_ms\":5000,\"click\":[270,900]}\n"
         "{\"at_ms\":9100,\"quit\":true}\n",
         {"4033 GameStartSignal level=1 wave=1", "5000 SpinAnalyticSignal level=1 wave=1", "5000 SpinButtonSignal",
          "5000 CurrencyValueChangeSignal Energy amount=49 difference=-1"}},
        {"Space",
         "{\"at_ms\":5000,\"key\":\"space\"}\n"
         "{\"at_ms\":9100,\"quit\":true}\n",
         {"4033 GameStartSignal level=1 wave=1", "5000 SpinAnalyticSignal level=1 wave=1", "5000 SpinButtonSignal",
          "5000 CurrencyValueChangeSignal Energy amount=49 difference=-1"}},
    };
    for (const Case& c : cases) {
        test_support::TempDir saves, files;
        const ProcessResult run = Play(saves, files, c.script);
        ASSERT_EQ(run.exitCode, 0) << c.name << "\n" << run.err;
        EXPECT_EQ(GameLines(test_support::ReadFile(files / "events"), " Soft "), c.events) << c.name;
    }
}

// Keys a screen binds come from the script too: B changes the bet as its button would, 2 and 3
// choose the team and battle tabs, and on the team tab B is refused, as a click on the bet button
// hidden under the team screen would be.
TEST(InputScriptProcess, TabAndBetKeysTakeTheirClicksPath) {
    test_support::TempDir saves, files;
    const ProcessResult run = Play(saves, files,
                                   "{\"at_ms\":5000,\"key\":\"2\"}\n"
                                   "{\"at_ms\":5500,\"key\":\"b\"}\n"
                                   "{\"at_ms\":6000,\"key\":\"3\"}\n"
                                   "{\"at_ms\":7000,\"key\":\"B\"}\n"
                                   "{\"at_ms\":7100,\"quit\":true}\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(GameLines(test_support::ReadFile(files / "events"), " Soft "),
              (std::vector<std::string>{"4033 GameStartSignal level=1 wave=1", "7000 BetChangeSignal bet=2"}));
}

}  // namespace
