// --open-screen: which texts name a screen, and each available row opening its screen over the
// battle in a headless run.
#include "game/shell/open_screen.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "engine/di/container.h"
#include "engine/log/log.h"
#include "engine/scene/scene_manager.h"
#include "game/shell/game_app.h"
#include "game/ui/main_menu/menu_screens.h"
#include "game/ui/character_info/character_ability_info_modal.h"
#include "game/ui/character_info/character_info_modal.h"
#include "game/ui/results/loose_screen.h"
#include "game/ui/results/low_energy_screen.h"
#include "game/ui/results/victory_screen.h"
#include "game/ui/settings/settings_button.h"
#include "game/ui/settings/settings_screen.h"
#include "headless_options.h"
#include "libs/navigation/stack_navigator.h"
#include "support/temp_dir.h"

namespace game::shell {
namespace {

// Joining the parsed name and argument must give back the text: "victory:5" splits into "victory"
// and "5". The join uses the first argument alone, so this table suits rows with one argument or
// none.
TEST(OpenScreen, TextsThatNameAnAvailableScreenParseIntoTheNameAndItsArguments) {
    struct Case {
        const char* text;
        std::vector<std::string> args;
    };
    for (const Case& c : {Case{"victory:5", {"5"}}, Case{"victory:1", {"1"}}, Case{"defeat", {}}, Case{"team", {}},
                          Case{"low-energy", {}}, Case{"settings", {}}}) {
        SCOPED_TRACE(c.text);
        const OpenScreenRequest request = ParseOpenScreen(c.text);
        // The conditional keeps front() from being called on an empty list.
        EXPECT_EQ(request.name + (c.args.empty() ? "" : ":" + c.args.front()), c.text);
        EXPECT_EQ(request.args, c.args);
        EXPECT_EQ(CheckOpenScreen(c.text), "");
    }
}

// The check and the parser must agree: for each text CheckOpenScreen returns a message and
// ParseOpenScreen throws. Messages are matched by a part of their text, so a row quotes just what
// matters to it.
TEST(OpenScreen, AnUnknownNameBadArgumentsOrAScreenNotBuiltYetIsAUsageErrorSayingWhich) {
    struct Case {
        const char* text;
        const char* said;
    };
    // A missing argument and an empty one are different errors: "victory" has the wrong shape,
    // while "victory:" has the right shape and a bad level. Names are case-sensitive, trailing
    // letters spoil a number, and 99999999999 is refused because it does not fit a 32-bit int.
    for (const Case& c : {
             Case{"", "unknown screen \"\""},
             Case{"shop", "unknown screen \"shop\"; expected one of team, character:<id>, ability:<id>:<slot>, "
                          "victory:<level>, defeat, low-energy, settings"},
             Case{"Victory:5", "unknown screen \"Victory\""},
             Case{"victory", "\"victory\" does not match victory:<level>"},
             Case{"victory:", "victory:<level>: the level must be a whole number of at least 1, not \"\""},
             Case{"victory:0", "the level must be a whole number of at least 1, not \"0\""},
             Case{"victory:-2", "at least 1, not \"-2\""},
             Case{"victory:5x", "not \"5x\""},
             Case{"victory:99999999999", "not \"99999999999\""},
             Case{"victory:5:6", "\"victory:5:6\" does not match victory:<level>"},
             Case{"defeat:1", "\"defeat:1\" does not match defeat"},
             Case{"character:", "character:<id>: an id must not be empty"},
             Case{"ability:hero:x", "ability:<id>:<slot>: the slot must be a whole number of at least 0"},
         }) {
        SCOPED_TRACE(c.text);
        const std::string problem = CheckOpenScreen(c.text);
        EXPECT_NE(problem.find(c.said), std::string::npos) << problem;
        EXPECT_THROW(ParseOpenScreen(c.text), OpenScreenError);
    }
}

TEST(OpenScreen, ABadRequestStopsTheRunAsAUsageErrorBeforeAnythingStarts) {
    test_support::TempDir saves;
    GameOptions options = test_options::Headless(saves.Path());
    // The name is valid and the level is not, so the request fails on its argument.
    options.openScreen = "victory:0";
    std::ostringstream out, err;
    EXPECT_EQ(GameApp(options, out, err).Run(), kExitBadArguments);
    EXPECT_NE(err.str().find("--open-screen: victory:<level>"), std::string::npos) << err.str();
    EXPECT_FALSE(std::filesystem::exists(saves / "preferences.sqlite3"));
}

using ScreenCheck = std::function<void(quillfern::navigation::StackScreen*)>;

// The quit at 1000 ms comes while the loading screen still holds the battle back. The unopened
// screen costs a warning and not the exit code, which stays kExitOk.
TEST(OpenScreen, ARunThatEndsBeforeTheBattleShowsSaysTheScreenWasNotOpened) {
    test_support::TempDir saves, files;
    test_support::WriteFile(files / "quit.jsonl", "{\"at_ms\":1000,\"quit\":true}\n");
    GameOptions options = test_options::Headless(saves.Path());
    options.openScreen = "defeat";
    options.inputScript = files / "quit.jsonl";
    std::ostringstream out, err;
    engine::log::Capture logged;
    EXPECT_EQ(GameApp(options, out, err).Run(), kExitOk) << err.str();
    EXPECT_TRUE(logged.Contains(engine::log::Level::Warning,
                                "--open-screen: the run ended before the battle showed; defeat was not opened"));
}

// Ends the run on the first frame after the battle screen whose top screen is another, checking
// that screen while it is alive.
class TopScreenWatch final : public IGameDriver {
public:
    explicit TopScreenWatch(ScreenCheck check) : _check(std::move(check)) {}
    void Attach(engine::di::Container& project, engine::loop::MainLoop&) override {
        _scenes = &project.Resolve<engine::scene::SceneManager>();
    }
    std::optional<int> AfterFrame() override {
        // Looked up anew on each frame, because the driver is attached before the Main scene has a
        // container with a navigator; until then the run just goes on.
        engine::di::Container* main = _scenes->ContainerOf("Main");
        if (!main || !main->TryResolve<quillfern::navigation::StackNavigator>()) return std::nullopt;
        auto& navigator = main->Resolve<quillfern::navigation::StackNavigator>();
        if (dynamic_cast<ui::BattleScreen*>(navigator.Current())) sawBattle = true;
        // The battle must have been on top once, or the loading screen would pass for the
        // requested one. With "defeat" the top goes from loading to battle to the defeat screen,
        // and just the last gets past this line.
        if (!sawBattle || dynamic_cast<ui::BattleScreen*>(navigator.Current())) return std::nullopt;
        _check(navigator.Current());
        // A failed ASSERT inside the check leaves the check alone, so this is set even then; gtest
        // has already recorded the failure. The flag says that the check ran, not that it passed.
        checked = true;
        // A value ends the run with that exit code, while nullopt lets it go on.
        return kExitOk;
    }
    void Detach() override {}

    bool sawBattle = false;
    bool checked = false;

private:
    ScreenCheck _check;
    // Borrowed from the project container in Attach() and null before it.
    engine::scene::SceneManager* _scenes = nullptr;
};

// Plays one whole run per row, with a fresh save folder each time. The checks run inside the
// watch's AfterFrame(), as the screens are gone once Run() has returned.
TEST(OpenScreen, EachAvailableRowOpensItsScreenOverTheBattleHeadless) {
    struct Case {
        const char* text;
        ScreenCheck check;
    };
    const Case cases[] = {
        {"victory:5",
         [](quillfern::navigation::StackScreen* top) {
             auto* victory = dynamic_cast<ui::VictoryScreen*>(top);
             // ASSERT returns from the lambda on a failure, so the lines after it can use the
             // pointer.
             ASSERT_NE(victory, nullptr);
             EXPECT_EQ(victory->LevelCompletedText(), "LEVEL 5 COMPLETED");
             EXPECT_FALSE(victory->ActiveRewardsViews().empty()) << "the level's boss bundle is presented";
         }},
        {"defeat", [](auto* top) { EXPECT_NE(dynamic_cast<ui::LooseScreen*>(top), nullptr); }},
        {"team",
         [](quillfern::navigation::StackScreen* top) {
             auto* team = dynamic_cast<ui::team::TeamScreen*>(top);
             ASSERT_NE(team, nullptr);
             // The shipped roster, one card each, the active team first.
             EXPECT_GE(team->Cards().size(), 3u);
         }},
        {"low-energy", [](auto* top) { EXPECT_NE(dynamic_cast<ui::LowEnergyScreen*>(top), nullptr); }},
        {"settings",
         [](quillfern::navigation::StackScreen* top) {
             auto* settings = dynamic_cast<ui::SettingsScreen*>(top);
             ASSERT_NE(settings, nullptr);
             // A fresh installation: every switch at its authored default, on.
             for (auto type : {ui::SettingsType::Audio, ui::SettingsType::Sfx, ui::SettingsType::Vibration}) {
                 ASSERT_NE(settings->FindButton(type), nullptr);
                 // The icon's name tells the state of the switch: one that is off has "_off" in
                 // it.
                 EXPECT_EQ(settings->FindButton(type)->ShownIcon().find("_off"), std::string::npos);
             }
         }},
        {"character:knight",
         [](quillfern::navigation::StackScreen* top) {
             auto* modal = dynamic_cast<ui::CharacterInfoModal*>(top);
             ASSERT_NE(modal, nullptr);
             ASSERT_NE(modal->ActiveUnitInPreview(), nullptr);
             // The request says "knight" and the unit's id is "Knight": unlike screen names, ids
             // are matched without regard to case.
             EXPECT_EQ(modal->ActiveUnitInPreview()->Id(), "Knight");
         }},
        {"ability:Knight:3",
         [](quillfern::navigation::StackScreen* top) {
             auto* description = dynamic_cast<ui::CharacterAbilityInfoModal*>(top);
             ASSERT_NE(description, nullptr);
             ASSERT_NE(description->ActiveHandler(), nullptr);
             // Slot 3 of the Knight is a passive ability, so the modal has to pick the handler of
             // that type.
             EXPECT_EQ(description->ActiveHandler()->Type(), ui::AbilityHandlerType::PassiveAbility);
             EXPECT_EQ(description->ActiveHandler()->AbilityNameText()->Text(), "IRON SKIN");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        test_support::TempDir saves, files;
        // A backstop: the watch ends the run long before this.
        test_support::WriteFile(files / "quit.jsonl", "{\"at_ms\":20000,\"quit\":true}\n");
        GameOptions options = test_options::Headless(saves.Path());
        options.openScreen = c.text;
        options.inputScript = files / "quit.jsonl";
        std::ostringstream out, err;
        GameApp app(options, out, err);
        TopScreenWatch watch(c.check);
        app.AddDriver(watch);
        ASSERT_EQ(app.Run(), kExitOk) << err.str();
        // The script's quit also ends with kExitOk, so the end time is what shows that the watch
        // stopped the run.
        EXPECT_LT(*app.EndGameMs(), 20000) << "the screen was opened";
        // Must hold before the next line reads the optional start time.
        ASSERT_TRUE(app.GameStartMs().has_value());
        EXPECT_GE(*app.EndGameMs(), *app.GameStartMs()) << "over a started game";
        EXPECT_TRUE(watch.checked);
    }
}

}  // namespace
}  // namespace game::shell
