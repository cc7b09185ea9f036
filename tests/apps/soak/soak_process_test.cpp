#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../child_process.h"
#include "../sdk_peer_process.h"
#include "support/temp_dir.h"

using apps_test::ChildProcess;
using apps_test::SdkPeer;
using nlohmann::json;

namespace {

constexpr long long kSoakMs = 20 * 60 * 1000;
constexpr long long kPeriodMs = 60 * 1000;  // --stats writes a line every game minute
// New content makes its objects and pools once, at its first showing: a team, a boss or an area's
// scenery brings view templates the battle's pool has not met, and each gets its own pool. So the
// end is held to the first full minute after the last new template (seed 14: minute 13, once
// level 6 has opened the Forest), not to the first minutes; from there on a run that keeps
// growing forgets to give something back. Screens are made once per kind too (the first defeat at
// the boss of level 7, near minute 17, makes the defeat screen), which the tolerance holds.
// Content still new in the last quarter leaves too little run to tell growth from first showings.
constexpr double kLeastSettledShare = 0.25;
constexpr double kTolerance = 0.05;
// Timers and tasks number a handful, and their floor moves by one or two with the battle's phase;
// a leak of one a wave would add dozens in twenty minutes.
constexpr double kSmallCountSlack = 2;
const char* const kCounts[] = {"scene_objects", "pooled_views", "timers", "pending_tasks"};

std::vector<json> ReadLines(const std::filesystem::path& file) {
    std::vector<json> lines;
    std::istringstream in(test_support::ReadFile(file));
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(json::parse(line));
    return lines;
}

std::string ErrorLines(const std::string& log) {
    std::string found;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);)
        if (line.find("[error]") != std::string::npos) found += line + "\n";
    return found;
}

// Everything an auto-played run needs from outside is served on this machine: the SDK's config
// and collector by sdk-peer, so that no lookup of a real host stands in the log as an error.
//
// The first launch of the fresh data folder runs in real time up to the game's start: it fetches
// the remote config while a request still has its five seconds. A virtual-time launch can spend
// those in a few dozen frames of the loading screen, before even a local server has answered, and
// a time-out of that fetch is rightly logged as an error. The soak launch then finds the config
// cached and fresh, and fetches nothing.
TEST(Soak, TwentyGameMinutesOfAutoPlayLogNoErrorAndGrowNothing) {
    test_support::TempDir dir;
    const std::filesystem::path document =
        std::filesystem::path(REELBOUND_TEST_DATA_DIR) / ".." / "fixtures" / "sdk" / "config_document.json";
    test_support::WriteFile(dir / "peer.json", R"({"POST /collector/user-property": {"status": 200, "body": {}}})");
    SdkPeer peer(document, dir / "peer.log", dir / "peer.json");
    const std::filesystem::path data = dir / "data", stats = dir / "stats.jsonl";
    const std::vector<std::string> common = {REELBOUND_EXECUTABLE, "--headless", "--accept-privacy", "--seed", "14",
                                             "--data-dir", data.string(), "--sdk-origin", peer.Origin(),
                                             "--status-url", peer.Origin() + "/status"};
    const apps_test::Environment environment = {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}};
    std::vector<std::string> first = common;
    first.push_back("--quit-after-start");
    const apps_test::ProcessResult started = ChildProcess(first, environment).Wait(std::chrono::seconds(120));
    ASSERT_EQ(started.exitCode, 0) << started.err;

    std::vector<std::string> soak = common;
    soak.insert(soak.end(), {"--fast", "--auto-play", "--quit-after-ms", std::to_string(kSoakMs), "--stats",
                             stats.string(), "--log-level", "warning"});
    ChildProcess game(soak, environment);
    const apps_test::ProcessResult result = game.Wait(std::chrono::seconds(900));

    // A sanitizer report makes the exit status non-zero; its text says which one spoke.
    ASSERT_EQ(result.exitCode, 0) << result.err.substr(result.err.size() > 4000 ? result.err.size() - 4000 : 0);
    for (const char* report : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:"})
        EXPECT_EQ(result.err.find(report), std::string::npos) << report;
    EXPECT_EQ(ErrorLines(test_support::ReadFile(data / "reelbound.log")), "");

    std::vector<json> lines = ReadLines(stats);
    ASSERT_GE(lines.size(), 3u);
    // A line after the last full minute covers only the quit's frames, its own save among them.
    const auto ms = [](const json& line) { return line["game_ms"].get<long long>(); };
    if (ms(lines.back()) - ms(lines[lines.size() - 2]) < kPeriodMs) lines.pop_back();
    const json& end = lines.back();
    ASSERT_GE(ms(end), kSoakMs - kPeriodMs);
    const auto templates = end["view_templates"].get<std::size_t>();
    auto early = std::find_if(lines.begin(), lines.end(), [&](const json& line) {
        return line["view_templates"].get<std::size_t>() == templates;
    });
    ASSERT_NE(early, lines.end());
    ++early;  // that line's floors were partly taken before the last template's views were made
    ASSERT_NE(early, lines.end());
    ASSERT_LE(ms(*early), (1 - kLeastSettledShare) * kSoakMs)
        << "a view template first shown near the end: " << templates << " templates";
    for (const char* count : kCounts) {
        const auto first = (*early)[count].get<double>(), last = end[count].get<double>();
        EXPECT_LE(std::abs(last - first), std::max(kTolerance * first, kSmallCountSlack))
            << count << ": " << first << " at " << (*early)["game_ms"] << " ms, " << last << " at the end";
    }
}

}  // namespace
