/*
 * Parses the command line and hands control to one of five runs: a table check, a content check, a
 * spin simulation, a level simulation or, when no subcommand is named, the game itself. Options
 * are first bound to locals or to fields of the option structs, and nothing reads the results
 * until app.parse has filled them and run their checks. Values whose absence matters then go
 * through a second step, which copies them only if they were given, so that the structs keep their
 * own defaults otherwise. Whichever run is chosen, its result becomes the process's exit status.
 */
#include <CLI/CLI.hpp>

#include <cstdint>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <string>

#include "engine/log/log.h"
#include "engine/platform/data_folder.h"
#include "engine/scene/component_registry.h"
#include "engine/window/window_options.h"
#include "game/balance/check_tables.h"
#include "game/shell/content_checks.h"
#include "game/economy/rewards/rewards_validation.h"
#include "game/shell/game_app.h"
#include "game/shell/open_screen.h"
#include "libs/sdk/json_web_request_wrapper.h"
#include "game/shell/simulation.h"
#include "game/shell/spin_simulation.h"

// CLI11 keeps references to the variables bound here and writes to them inside app.parse, so each
// one has to be declared in this scope and outlive that call. A variable whose option is not given
// keeps its initial value, which is how the defaults work.
int main(int argc, char** argv) {
    CLI::App app{"Reelbound: a slot-machine battle game.", "reelbound"};
    app.set_version_flag("--version", std::string("reelbound ") + REELBOUND_VERSION);

    game::shell::GameOptions options;
    std::string dataDir;
    std::uint64_t seed = 0;
    std::string statusUrl;
    std::string logLevel = "info";
    // The returned option pointers are kept so that later options can name them: --screenshot
    // excludes this one, and --frame-ms needs --fast.
    auto* headless = app.add_flag("--headless", options.headless, "No window; the privacy notice is shown as text");
    auto* fast = app.add_flag("--fast", options.fast, "Virtual time, as fast as the machine goes");
    // Zero stands for "not given". The range check runs only on a value from the command line, so
    // a user can't pass 0 and it reaches the options only as this default.
    double frameMs = 0;
    app.add_option("--frame-ms", frameMs,
                   "With --fast: every virtual frame lasts this many game milliseconds (default: the loop's rate), "
                   "fewer frames drawn for the same game time")
        ->check(CLI::Range(1.0, 250.0))
        ->needs(fast);
    app.add_option("--data-dir", dataDir, "Where save data and logs live");
    // The pointer tells whether --seed was given at all. The value can't tell, since 0 is also a
    // seed a user may ask for.
    auto* seedOption = app.add_option("--seed", seed, "Seed of the shared random generator");
    app.add_flag("--quit-after-start", options.quitAfterStart,
                 "Quit regularly once the game has started; the last line printed is "
                 "\"started level=L wave=W game_ms=T\"");
    app.add_flag("--accept-privacy", options.acceptPrivacy, "Confirm the first-launch privacy notice");
    app.add_option("--status-url", statusUrl, "The connectivity probe's address");
    std::string sdkOrigin;
    // A CLI11 check returns an empty string to accept the value and the error text to refuse it. A
    // refused origin therefore ends the run as a usage error before any game object exists.
    app.add_option("--sdk-origin", sdkOrigin, "The origin of both SDK services (remote config and collector)")
        ->check([](const std::string& url) -> std::string {
            return orvane_sdk::JsonWebRequestWrapper::IsAllowedUrl(url)
                       ? ""
                       : "expected an https address, or http to a loopback address";
        });
    app.add_flag("--show-ad", options.showAd,
                 "Debug: once the game has started, play the stand-in rewarded ad (its overlay on screen)");
    app.add_option("--log-level", logLevel, "info, warning or error")
        ->check(CLI::IsMember({"info", "warning", "error"}));

    std::string windowSize;
    // Only text that ParseWindowSize accepts gets past this check, and the unguarded dereference
    // after parsing relies on that. Keep the two on the same function.
    app.add_option("--window", windowSize, "Window size WxH in pixels (default 540x960)")
        ->check([](const std::string& text) -> std::string {
            return engine::window::ParseWindowSize(text) ? "" : "expected WxH with sides of 64 to 16384, e.g. 540x960";
        });
    app.add_flag("--fullscreen", options.fullscreen, "Fill the screen (the canvas is letterboxed)");
    std::string screenshotFile;
    auto* screenshot = app.add_option("--screenshot", screenshotFile,
                                      "Save what the window shows to this PNG at 540x960, then quit; exits with 4 "
                                      "when it could not be saved")
                           ->excludes(headless);
    // Zero is allowed here, unlike --quit-after-ms, where PositiveNumber refuses it. Giving the
    // delay without --screenshot is a usage error.
    app.add_option("--screenshot-after-ms", options.screenshotAfterMs,
                   "Game time in milliseconds before the screenshot is taken (default 0)")
        ->check(CLI::NonNegativeNumber)
        ->needs(screenshot);

    std::string inputScript, recordFile, eventLog;
    app.add_option("--input", inputScript,
                   "Play timed actions from this file, one JSON object a line: {\"at_ms\":500,\"key\":\"space\"}, "
                   "{\"at_ms\":900,\"click\":[270,880]}, {\"at_ms\":1200,\"hold\":[270,880],\"ms\":800}, "
                   "{\"at_ms\":3000,\"quit\":true}, {\"at_ms\":3000,\"close\":true} (the window closed), "
                   "{\"at_ms\":2500,\"screenshot\":\"a.png\"} (picture, layout and store copy; the run goes on) "
                   "(game milliseconds from the start)")
        ->check(CLI::ExistingFile);
    app.add_option("--record", recordFile,
                   "Write the player's actions in the --input format with every frame's length, and a copy of "
                   "the starting save in FILE.save/, so that the run replays exactly with the same --seed");
    app.add_flag("--auto-play", options.autoPlay, "Auto-spin on from the first turn; result screens close themselves");
    // CheckOpenScreen follows the same convention as the checks above: its returned text is the
    // error, and empty means accepted.
    app.add_option("--open-screen", options.openScreen,
                   "Once the battle shows, open a screen over it: team, character:<id>, ability:<id>:<slot>, "
                   "victory:<level>, defeat, low-energy or settings (for screenshots and tests)")
        ->check([](const std::string& text) { return game::shell::CheckOpenScreen(text); });
    app.add_option("--event-log", eventLog, "Write the run's event log (game-time stamps only) to this file");
    app.add_option("--quit-after-ms", options.quitAfterMs, "Quit regularly once this much game time has passed")
        ->check(CLI::PositiveNumber);
    std::string statsFile;
    app.add_option("--stats", statsFile,
                   "Write the counts of scene objects, pooled views, timers and pending tasks to this file, one "
                   "JSON line every game minute (the least each came to in it) and one at the end");

    // The shipped tables unless a designer names another folder.
    std::string tablesDir = (engine::platform::ShippedDataFolder() / "tables").string();
    // A name without dashes makes DIR a positional argument. It isn't required, so a bare
    // check-tables runs on the shipped folder already in tablesDir.
    auto* checkTables = app.add_subcommand("check-tables", "Check a folder of balance tables and print every problem");
    checkTables->add_option("DIR", tablesDir, "The folder holding the table files");

    // The shipped content unless a designer names another copy of the data folder.
    std::string contentDir = engine::platform::ShippedDataFolder().string();
    auto* checkContent = app.add_subcommand(
        "check-content", "Load every content file as start-up does, tables included, and print every problem");
    checkContent->add_option("DATA_DIR", contentDir, "The data folder holding config/, tables/, abilities/, ...");

    game::shell::SpinSimulationOptions sim;
    sim.dataRoot = engine::platform::ShippedDataFolder();
    // Each subcommand has options of its own, even where the names match the game's. In "reelbound
    // --seed 5 simulate --levels 3" the 5 goes to the game's seed, which the simulation doesn't
    // read; it has to be written after the subcommand.
    auto* spinSim = app.add_subcommand("spin-sim", "Spin the slot machine headless in virtual time on the shipped data "
                                                   "and print each spin, then the totals");
    spinSim->add_option("--spins", sim.spins, "How many spins")->required()->check(CLI::PositiveNumber);
    spinSim->add_option("--seed", sim.seed, "Seed of the shared random generator")->required();
    spinSim->add_option("--bet", sim.bet, "The bet multiplier to play at (default: the first level)")
        ->check(CLI::PositiveNumber);
    spinSim->add_option("--level", sim.level, "The level, 1 the first (default 1)")->check(CLI::PositiveNumber);
    spinSim->add_option("--content-dir", sim.dataRoot, "Another copy of the game's data folder to run on")
        ->check(CLI::ExistingDirectory);

    game::shell::SimulationOptions simulation;
    simulation.dataRoot = engine::platform::ShippedDataFolder();
    // Kept apart from the game's dataDir and logLevel, so the simulation can start from a
    // different default level: warning here, info for the game.
    std::string simulationDataDir, simulationLogLevel = "warning";
    auto* simulate = app.add_subcommand(
        "simulate", "Play levels headless in virtual time with auto-spin and print what each cost and earned");
    simulate->add_option("--levels", simulation.levels, "How many levels to play")->required()->check(CLI::PositiveNumber);
    auto* simulationSeed = simulate->add_option("--seed", simulation.seed, "Seed of the shared random generator "
                                                                            "(default: drawn, and printed at the end)");
    auto* dataDirOption = simulate->add_option("--data-dir", simulationDataDir, "The data folder whose save is used");
    // Without --data-dir there would be no named save to copy, so the parser refuses --from-save
    // on its own.
    simulate->add_flag("--from-save", simulation.fromSave, "Start from a copy of the save instead of a first launch")
        ->needs(dataDirOption);
    simulate->add_flag("--save", simulation.save, "Write the outcome to the data folder's save");
    simulate->add_option("--csv", simulation.csvFile, "Write one row per level and one per wave to this file");
    simulate->add_option("--event-log", simulation.eventLogFile, "Write the run's event log to this file");
    simulate->add_option("--content-dir", simulation.dataRoot, "Another copy of the game's data folder to run on")
        ->check(CLI::ExistingDirectory);
    // The level is turned into a value after parsing with no look at whether that worked, so this
    // list must hold only names ParseLevel knows. The same goes for the game's --log-level.
    simulate->add_option("--log-level", simulationLogLevel, "info, warning (default) or error")
        ->check(CLI::IsMember({"info", "warning", "error"}));

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help and --version end here too, with status 0; anything else is a usage error.
        const int status = app.exit(e);
        // CLI11 has a different nonzero code for each kind of parse error. They are folded into
        // one status here, so a missing --levels and a malformed number look the same to a calling
        // script.
        return status == 0 ? game::shell::kExitOk : game::shell::kExitBadArguments;
    }

    // A subcommand converts to true once the command line has named it. Each of these branches
    // returns, so if two were named, the one tested first would win. The shipped folder is passed
    // as well as tablesDir, even when DIR names another folder.
    if (*checkTables)
        return game::balance::RunCheckTables(tablesDir, std::cout, engine::platform::ShippedDataFolder(),
                                             &game::economy::CheckRewardsContent)
                   ? game::shell::kExitOk
                   : game::shell::kExitContentErrors;

    if (*checkContent) {
        // The registry is filled before the check gets its address, and lives on this stack frame
        // until the check has returned.
        engine::scene::ComponentRegistry components;
        game::shell::RegisterGameComponents(components);
        return game::shell::RunCheckContent(contentDir, std::cout, &components) ? game::shell::kExitOk
                                                                                : game::shell::kExitContentErrors;
    }

    if (*spinSim) return game::shell::RunSpinSimulation(sim, std::cout, std::cerr);

    if (*simulate) {
        // Drawn only when the option is absent, so an explicit --seed 0 stays 0.
        if (!*simulationSeed) simulation.seed = std::random_device{}();
        // An empty --data-dir counts as none, and the struct's own default stays in place.
        if (!simulationDataDir.empty()) simulation.dataDir = simulationDataDir;
        engine::log::ParseLevel(simulationLogLevel, simulation.logLevel);
        return game::shell::RunSimulation(simulation, std::cout, std::cerr);
    }

    // From here on it is the game that runs. These copies are guarded because overwriting with an
    // empty local would wipe out the defaults in GameOptions.
    if (!dataDir.empty()) options.dataDir = dataDir;
    if (!screenshotFile.empty()) options.screenshot = screenshotFile;
    if (!windowSize.empty()) options.windowSize = *engine::window::ParseWindowSize(windowSize);
    if (*seedOption) options.seed = seed;
    // Milliseconds to seconds: --frame-ms 20 gives 0.02, and leaving it out gives 0.
    options.frameSeconds = frameMs / 1000.0;
    // These four are copied without a guard, so an option that was not given arrives as an empty
    // name.
    options.inputScript = inputScript;
    options.recordFile = recordFile;
    options.eventLogFile = eventLog;
    options.statsFile = statsFile;
    if (!statusUrl.empty()) options.statusUrl = statusUrl;
    if (!sdkOrigin.empty()) options.sdkOrigin = sdkOrigin;
    engine::log::ParseLevel(logLevel, options.logLevel);

    // The options must be complete by now, since the game is built from them.
    game::shell::GameApp game(options, std::cout, std::cerr);
    return game.Run();
}
