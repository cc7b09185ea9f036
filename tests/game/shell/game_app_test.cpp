/*
 * Runs the whole game in this process and checks how a launch ends: its exit status, its messages,
 * and whether the game start was reached. One test uses a regular launch; the others copy the
 * shipped data into a temporary folder, break something there, and expect the run to stop with a
 * message naming the cause. Options() gives the common settings, and a test then points dataRoot
 * at its broken copy. Several tests open the preferences after the run to see that the launch
 * stored nothing under the keys they look up.
 */
#include "game/shell/game_app.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "../balance/unusable_tables.h"
#include "engine/storage/sqlite_preferences.h"
#include "support/loopback_sockets.h"
#include "support/temp_dir.h"

using game::shell::GameApp;
using game::shell::GameOptions;

namespace {

// The whole game in this process, headless and in virtual time.
class GameAppTest : public ::testing::Test {
protected:
    // Gives a fresh set of options on each call, so a test can change its copy freely. dataRoot is
    // left at its default here, and dataDir points at the fixture's folder, which tests that look
    // into storage for each case replace with one of their own.
    GameOptions Options() const {
        GameOptions options;
        options.headless = true;
        options.fast = true;
        options.quitAfterStart = true;
        options.acceptPrivacy = true;
        options.dataDir = saves.Path();
        options.statusUrl = "http://127.0.0.1:" + std::to_string(test_support::ClosedLoopbackPort()) + "/";
        options.logToFile = false;
        // The SDK's services too: nothing here reaches past this machine.
        options.sdkOrigin = "http://127.0.0.1:" + std::to_string(test_support::ClosedLoopbackPort());
        return options;
    }

    // GoogleTest makes a new fixture for each test, so the folder and the streams are not shared
    // between tests. Inside one test the streams keep growing, which is why the tests that loop
    // use local ones.
    test_support::TempDir saves;
    std::ostringstream out;
    std::ostringstream err;
};

}  // namespace

TEST_F(GameAppTest, ARegularRunStartsTheGameAfterBothMinimums) {
    GameApp app(Options(), out, err);
    EXPECT_EQ(app.Run(), game::shell::kExitOk) << err.str();
    // Stops the test if no start time was recorded, because reading an empty optional on the next
    // line would be undefined.
    ASSERT_TRUE(app.GameStartMs().has_value());
    EXPECT_GE(*app.GameStartMs(), 4000);
    // Level 1 and wave 1 are expected because the save folder is new and holds no earlier
    // progress.
    EXPECT_NE(out.str().find("started level=1 wave=1 game_ms="), std::string::npos);
}

TEST_F(GameAppTest, AFailingBootstrapEndsTheRunWithItsErrorInsteadOfWaiting) {
    // The shipped data, with the notice's template missing.
    test_support::TempDir shipped;
    std::filesystem::copy(REELBOUND_DATA_DIR, shipped.Path(), std::filesystem::copy_options::recursive);
    // Writes the whole config anew. Both links are filled in, so the template path is the part
    // that leads nowhere.
    test_support::WriteFile(shipped / "config" / "privacy_notice_config.json",
                            R"({"termsOfUseLink": "https://a.example/t", "privacyPolicyLink": "https://a.example/p",
                                "privacyNoticeScreen": "templates/no_such_notice.json"})");
    GameOptions options = Options();
    options.dataRoot = shipped.Path();
    GameApp app(options, out, err);
    // Shipped data the game cannot use is a content error, whatever step finds it.
    EXPECT_EQ(app.Run(), game::shell::kExitContentErrors);
    // The message must name the step that failed, and the next check looks for the missing
    // template's name, so the cause gets through to the user along with the step.
    EXPECT_NE(err.str().find("start-up failed: Bootstrap: "), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("no_such_notice.json"), std::string::npos) << err.str();
    EXPECT_FALSE(app.GameStartMs().has_value());
}

// Tables the game cannot use stop start-up with status 5 and the very error check-tables prints.
TEST_F(GameAppTest, TablesTheGameCannotUseStopStartUpWithTheCheckTablesError) {
    // One copy of the data serves all the table cases. Each pass therefore has to leave the tables
    // with its own fault alone, or an earlier case could supply the error.
    test_support::TempDir shipped;
    std::filesystem::copy(REELBOUND_DATA_DIR, shipped.Path(), std::filesystem::copy_options::recursive);
    for (const auto& c : test_balance::UnusableTableCases()) {
        test_balance::WriteShippedTablesWith(shipped / "tables", c);
        GameOptions options = Options();
        options.dataRoot = shipped.Path();
        // Streams of their own keep the message of an earlier case from satisfying the search in a
        // later one.
        std::ostringstream caseOut, caseErr;
        GameApp app(options, caseOut, caseErr);
        EXPECT_EQ(app.Run(), game::shell::kExitContentErrors) << c.name << ": " << caseErr.str();
        EXPECT_NE(caseErr.str().find(c.error), std::string::npos) << c.name << ": " << caseErr.str();
        EXPECT_FALSE(app.GameStartMs().has_value()) << c.name;
    }
}

// Unit content the game cannot use stops start-up before anything is stored: a definition's
// field, or a model's anchor.
TEST_F(GameAppTest, BrokenUnitContentStopsStartUpNamingItsFileAndField) {
    struct Case {
        const char* file;
        const char* find;
        const char* replace;
        const char* error;
    };
    // The first case breaks a number in a unit definition, the second an anchor name in a model
    // template. Both must end in the same status, with the error giving the file and the path
    // inside it.
    for (const Case& c : {Case{"units/druid.json", "\"speedMultiplier\": 1.0", "\"speedMultiplier\": -1.0",
                               "units/druid.json: /abilitiesData/0/speedMultiplier"},
                          Case{"templates/units/knight.json", "\"name\": \"Top\"", "\"name\": \"Crown\"",
                               "templates/units/knight.json: /children: no anchor named 'Top'"}}) {
        SCOPED_TRACE(c.file);
        // Both folders are made anew for each case, so neither the edit nor anything stored by one
        // launch can reach the next.
        test_support::TempDir shipped, caseSaves;
        std::filesystem::copy(REELBOUND_DATA_DIR, shipped.Path(), std::filesystem::copy_options::recursive);
        std::string text = test_support::ReadFile(shipped / c.file);
        // If the shipped file no longer holds the search text, find() returns npos and replace()
        // throws, which fails the test before the game is run.
        text.replace(text.find(c.find), std::string(c.find).size(), c.replace);
        test_support::WriteFile(shipped / c.file, text);
        GameOptions options = Options();
        options.dataRoot = shipped.Path();
        options.dataDir = caseSaves.Path();
        std::ostringstream caseOut, caseErr;
        GameApp app(options, caseOut, caseErr);
        EXPECT_EQ(app.Run(), game::shell::kExitContentErrors);
        EXPECT_NE(caseErr.str().find(c.error), std::string::npos) << caseErr.str();
        EXPECT_FALSE(app.GameStartMs().has_value());
        // Opened on the folder the launch used, and only after Run() has returned, so it shows
        // what the launch left behind.
        engine::storage::SqlitePreferences preferences(caseSaves.Path());
        EXPECT_FALSE(preferences.HasKey("APP_SESSION/NUMBER")) << "nothing of the launch was stored";
    }
}

// Shipped data that would leave start-up waiting for ever: a Main scene without the installer
// that binds the game's start is refused at load (a content error); a notice that never shows
// (its template's root switched off) keeps the bootstrap waiting until the headless watchdog ends
// the run with status 1, naming the step it waited for.
TEST_F(GameAppTest, AStartThatCannotArriveEndsWithItsReasonInsteadOfWaitingForEver) {
    struct Case {
        const char* name;
        const char* file;
        // A plain function pointer is enough, since the lambdas in the list capture nothing. Each
        // takes the file's text and returns the changed one.
        std::string (*change)(std::string text);
        int status;
        const char* message;
    };
    // The two cases end differently on purpose. The missing installer is found while loading and
    // gives the content status, whereas the switched-off notice is valid data that only shows up
    // as a wait, so it gives the start-up status.
    const Case cases[] = {
        {"MainWithoutItsInstaller", "scenes/Main.json",
         [](std::string t) { return test_balance::ReplaceFirst(t, "\"MainSceneInstaller\"", ""); },
         game::shell::kExitContentErrors, "the scene must name the installer \"MainSceneInstaller\""},
        {"NoticeThatNeverShows", "templates/privacy_notice_screen.json",
         [](std::string t) { return test_balance::ReplaceFirst(t, "\"name\": \"PrivacyNotice\",", "\"name\": \"PrivacyNotice\", \"active\": false,"); },
         game::shell::kExitStartupFailed, "still waiting for the bootstrap to finish"},
    };
    for (const Case& c : cases) {
        test_support::TempDir shipped;
        std::filesystem::copy(REELBOUND_DATA_DIR, shipped.Path(), std::filesystem::copy_options::recursive);
        const auto file = shipped / c.file;
        const std::string original = test_support::ReadFile(file);
        const std::string changed = c.change(original);
        // Proves that the change found its target. Otherwise the unchanged data would start
        // normally, and the failure would say nothing about the text that had moved.
        ASSERT_NE(changed, original) << c.name;
        test_support::WriteFile(file, changed);
        test_support::TempDir caseSaves;
        GameOptions options = Options();
        options.dataRoot = shipped.Path();
        options.dataDir = caseSaves.Path();
        std::ostringstream caseOut, caseErr;
        GameApp app(options, caseOut, caseErr);
        EXPECT_EQ(app.Run(), c.status) << c.name << ": " << caseErr.str();
        EXPECT_NE(caseErr.str().find(c.message), std::string::npos) << c.name << ": " << caseErr.str();
        EXPECT_FALSE(app.GameStartMs().has_value()) << c.name;
    }
}

// Slot machine content the game cannot use stops start-up with status 5, one line a problem
// naming its file and field, and nothing is written to storage.
// A defeat hint leading to no known tab, or without its picture, stops start-up naming it.
TEST_F(GameAppTest, BrokenDefeatHintsStopStartUpBeforeAnyStorageWrite) {
    struct Case {
        const char* from;
        const char* to;
        const char* problem;
    };
    // Both errors name entry 2 of looseScreenVariants, counted from 0, so the third variant. Only
    // the first match is replaced, so each search text must first occur in that variant; moving
    // the variants around in the shipped file changes the index expected here.
    for (const Case& c : {Case{"\"screenType\": \"BattleTab\"", "\"screenType\": 9",
                               "config/loose_screen_config.json: /looseScreenVariants/2/screenType: "},
                          Case{"art/icons/button_spin.svg", "art/icons/no_such_hint.svg",
                               "config/loose_screen_config.json: /looseScreenVariants/2/hintBackground: no image file"}}) {
        SCOPED_TRACE(c.to);
        test_support::TempDir shipped;
        std::filesystem::copy(REELBOUND_DATA_DIR, shipped.Path(), std::filesystem::copy_options::recursive);
        const auto file = shipped / "config" / "loose_screen_config.json";
        test_support::WriteFile(file, test_balance::ReplaceFirst(test_support::ReadFile(file), c.from, c.to));
        test_support::TempDir caseSaves;
        GameOptions options = Options();
        options.dataRoot = shipped.Path();
        options.dataDir = caseSaves.Path();
        std::ostringstream caseOut, caseErr;
        GameApp app(options, caseOut, caseErr);
        EXPECT_EQ(app.Run(), game::shell::kExitContentErrors) << caseErr.str();
        EXPECT_NE(caseErr.str().find(c.problem), std::string::npos) << caseErr.str();
        EXPECT_FALSE(app.GameStartMs().has_value());
        engine::storage::SqlitePreferences stored(caseSaves.Path());
        // These strings must match the stored keys letter for letter, odd spelling included. A
        // corrected spelling would look up another key, find nothing, and let the test pass
        // without checking anything.
        for (const char* key : {"APP_SESSION/NUMBER", "Currencies", "Gamepaly Progress"})
            EXPECT_FALSE(stored.HasKey(key)) << key << " was written";
    }
}

TEST_F(GameAppTest, BrokenSlotMachineContentStopsStartUpBeforeAnyStorageWrite) {
    test_support::TempDir shipped;
    std::filesystem::copy(REELBOUND_DATA_DIR, shipped.Path(), std::filesystem::copy_options::recursive);
    const auto file = shipped / "config" / "slot_machine_config.json";
    std::string text = test_support::ReadFile(file);
    // Both changes go into the same text before it is written, so a single launch meets the two of
    // them together. The price of 0 is the one whose error line is looked for below.
    text = test_balance::ReplaceFirst(text, "\"spinEnergyPrice\": 1", "\"spinEnergyPrice\": 0");
    text = test_balance::ReplaceFirst(text, "\"spinMaxMultiplier\": 5", "\"spinMaxMultiplier\": 4");
    test_support::WriteFile(file, text);
    test_support::TempDir caseSaves;
    GameOptions options = Options();
    options.dataRoot = shipped.Path();
    options.dataDir = caseSaves.Path();
    // A single launch is made here, so the fixture's own streams can be used.
    GameApp app(options, out, err);
    EXPECT_EQ(app.Run(), game::shell::kExitContentErrors) << err.str();
    EXPECT_NE(err.str().find("config/slot_machine_config.json: /spinEnergyPrice: "), std::string::npos) << err.str();
    EXPECT_FALSE(app.GameStartMs().has_value());
    // Looks in the folder given to this launch through dataDir, not in the fixture's folder, which
    // this run does not use.
    engine::storage::SqlitePreferences stored(caseSaves.Path());
    for (const char* key : {"APP_SESSION/NUMBER", "Currencies", "Gamepaly Progress"})
        EXPECT_FALSE(stored.HasKey(key)) << key << " was written";
}
