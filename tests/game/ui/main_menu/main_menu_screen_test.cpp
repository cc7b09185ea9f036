/*
 * Drives the main menu screen, its digit keys and its tab configuration against fake screens and
 * tutorials. MenuFixture builds one button per setting, hands them to the menu and runs its
 * set-up, which already opens the battle tab. The tests then act through clicks, keys or direct
 * calls and read the results from the buttons and from the calls that the fakes record. Those
 * lists keep call order, so an expected list checks sequence as well as content. The configuration
 * tests at the end parse JSON text and use neither the fixture nor the fakes.
 */
#include "game/ui/main_menu/main_menu_screen.h"
#include "game/ui/main_menu/main_menu_keys.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/data/document.h"
#include "engine/input/input_keys.h"
#include "engine/log/log.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "game/persistence/data_containers_event.h"

namespace {

using game::ui::ButtonState;
using game::ui::MainMenuButton;
using game::ui::MainMenuButtonSetting;
using game::ui::MainMenuButtonType;
using T = MainMenuButtonType;

// Two screens and a written-down history; the first open pushes, the rest reset.
struct FakeScreens final : game::ui::IMainMenuScreens {
    // Only the addresses of these two are used, as the identities of the screens; their values are
    // never read.
    int battle = 0, team = 0;
    const void* current = nullptr;
    std::vector<std::string> calls;
    bool failTeam = false;
    const void* Current() const override { return current; }
    const void* OpenBattleScreen() override { return Open(&battle, "battle"); }
    const void* OpenTeamScreen() override {
        // Thrown before Open() runs, so a failed open leaves both the history and the current
        // screen untouched.
        if (failTeam) throw std::runtime_error("no template");
        return Open(&team, "team");
    }
    const void* Open(const int* screen, const char* name) {
        // The word depends on whether a screen is already up: with current null the battle screen
        // gives "push battle", and a later team screen gives "reset team".
        calls.push_back(std::string(current ? "reset " : "push ") + name);
        current = screen;
        return current;
    }
};

// The shipped tab order: Shop, Team, Battle, spin, Meta, Guild.
struct MenuFixture {
    engine::scene::World world;
    // Member order matters: the menu is constructed from the screens, and destruction in reverse
    // order ends the menu before the screens and the world that holds its buttons.
    FakeScreens screens;
    game::ui::MainMenuScreen menu{screens};
    std::vector<MainMenuButton*> buttons;
    std::vector<MainMenuButtonSetting> settings{
        {"TabButton", T::ShopTab, "Shop", "art/ui/shop.png"},   {"TabButton", T::TeamTab, "Team", "art/ui/team.png"},
        {"TabButton", T::BattleTab, "Battle", "art/ui/battle.png"}, {"SpinButton", T::SpinButton, "", ""},
        {"TabButton", T::MetaTab, "Meta", "art/ui/meta.png"},   {"TabButton", T::GuildTab, "Guild", "art/ui/guild.png"},
    };

    // before: what the menu is given ahead of its set-up.
    explicit MenuFixture(const std::function<void(MenuFixture&)>& before = {}) {
        // One object per setting, in the same order, so buttons[i] always belongs to settings[i]
        // when both lists go to Setup().
        for (const auto& s : settings) {
            auto& object = world.CreateObject(s.mainMenuButtonTemplate);
            object.AddComponent<engine::ui::RectTransform>();
            if (s.buttonType == T::SpinButton) buttons.push_back(&object.AddComponent<game::ui::SpinMainMenuButton>());
            else buttons.push_back(&object.AddComponent<game::ui::TabMainMenuButton>());
        }
        // The hook runs when the buttons exist but before Setup(). Setup() opens the battle tab at
        // once, so tutorials given to the menu afterwards would miss the spin step that comes with
        // it.
        if (before) before(*this);
        menu.Setup(buttons, settings);
    }
    // The result is dereferenced unchecked, and the lookup gives null for a type without a button,
    // so pass only types found in settings.
    MainMenuButton& Get(T type) { return static_cast<MainMenuButton&>(*menu.GetMenuButton(type)); }
    // Being shown is separate from State(): after set-up the battle tab is Selected and yet hidden
    // behind the spin button.
    bool Shown(T type) { return Get(type).GameObject().ActiveSelf(); }
    void Click(T type) {
        engine::ui::PointerEvent e;
        // The handler is called directly with a default event, so no pointer position or hit test
        // is involved.
        Get(type).OnPointerClick(e);
    }
};

TEST(MainMenuScreen, SetupOpensTheBattleTabWithTheSpinButtonInItsPlace) {
    MenuFixture f;
    EXPECT_EQ(f.screens.calls, (std::vector<std::string>{"push battle"}));
    EXPECT_EQ(f.menu.ActiveScreenType(), T::BattleTab);
    EXPECT_EQ(f.Get(T::BattleTab).State(), ButtonState::Selected);
    EXPECT_EQ(f.Get(T::TeamTab).State(), ButtonState::Activated);
    EXPECT_FALSE(f.Shown(T::BattleTab));
    EXPECT_TRUE(f.Shown(T::SpinButton));
    EXPECT_FALSE(f.menu.GradientShown());
    // The setting says "Guild"; the tab shows it in capitals.
    EXPECT_EQ(static_cast<game::ui::TabMainMenuButton&>(f.Get(T::GuildTab)).Text(), "GUILD");
    EXPECT_EQ(f.menu.GetMenuButton(static_cast<T>(42)), nullptr);
}

TEST(MainMenuScreen, TheTeamTabSwapsTheBattleTabBackAndShowsTheGradient) {
    MenuFixture f;
    // The callback writes into the screens' own list, which lets the next check prove that it runs
    // before the team screen is opened.
    f.menu.SetOnTeamShow([&f] { f.screens.calls.push_back("team show"); });
    f.Click(T::TeamTab);
    EXPECT_EQ(f.screens.calls, (std::vector<std::string>{"push battle", "team show", "reset team"}));
    EXPECT_EQ(f.menu.ActiveScreenType(), T::TeamTab);
    EXPECT_EQ(f.Get(T::TeamTab).State(), ButtonState::Selected);
    EXPECT_TRUE(f.Shown(T::BattleTab));
    EXPECT_FALSE(f.Shown(T::SpinButton));
    EXPECT_TRUE(f.menu.GradientShown());

    f.Click(T::BattleTab);
    EXPECT_EQ(f.screens.calls.back(), "reset battle");
    EXPECT_FALSE(f.Shown(T::BattleTab));
    EXPECT_TRUE(f.Shown(T::SpinButton));
    EXPECT_FALSE(f.menu.GradientShown());
}

// What the menu asks of the tutorials, in order, with the control each step points at.
struct RecordedTutorials final : game::ui::ITutorialManager {
    std::vector<std::string> calls;
    const engine::ui::RectTransform* lastAnchor = nullptr;
    bool TryShowTutorialPart(game::ui::TutorialType type, std::int32_t step, engine::ui::RectTransform* anchor) override {
        calls.push_back("show " + game::ui::TutorialStepName(type, step));
        lastAnchor = anchor;
        // Every step asked for counts as shown.
        return true;
    }
    void TrySaveTutorialPart(game::ui::TutorialType type, std::int32_t step) override {
        calls.push_back("save " + game::ui::TutorialStepName(type, step));
    }
    void HideTutorialPart() override { calls.push_back("hide"); }
    // Not recorded: a change of hint parent would go unnoticed in the expected lists.
    void ChangeHintParent(engine::ui::RectTransform*) override {}
    void SetHintDefaultParent() override { calls.push_back("home"); }
    // No step ever counts as completed, so completion is no reason here for a step to be held
    // back.
    bool IsTutorialCompleted(game::ui::TutorialType, std::int32_t) const override { return false; }
};

TEST(MainMenuScreen, TheSpinStepComesWithTheSpinButtonAndTheTeamTabFinishesItsSteps) {
    RecordedTutorials recorded;
    game::persistence::DataContainersEvent events;
    const game::economy::GameProgressService progress(events);
    const auto settings = game::ui::TutorialSettings::FromRecord(
        engine::data::Document::Parse(R"({"tutorialSettingsDatas": [
            {"isShow": true, "tutorialType": "Update", "level": 1, "wave": 1},
            {"isShow": true, "tutorialType": "TierUp", "level": 3, "wave": 1}]})",
                                      "config/tutorial_settings.json")
            .Root());
    game::ui::MainMenuTutorials tutorials(recorded, settings, progress);
    MenuFixture f([&](MenuFixture& m) { m.menu.SetTutorials(&tutorials); });
    const auto* spin = f.Get(T::SpinButton).GameObject().GetComponent<engine::ui::RectTransform>();
    EXPECT_EQ(recorded.calls, (std::vector<std::string>{"show Spin1"}));
    EXPECT_EQ(recorded.lastAnchor, spin);

    // Cleared so that the next list holds only what the click and the check after it ask for,
    // without the set-up's Spin1.
    recorded.calls.clear();
    f.Click(T::TeamTab);
    f.menu.CheckTutorials();
    // The hint the step showed is the one sent home under the menu.
    EXPECT_EQ(recorded.calls, (std::vector<std::string>{"save Update1", "hide", "show Update1", "home"}));
    EXPECT_EQ(recorded.lastAnchor, f.Get(T::TeamTab).GameObject().GetComponent<engine::ui::RectTransform>());

    // Spin1 was shown once at set-up and is expected again here, because the return to the battle
    // tab brings the spin button back.
    recorded.calls.clear();
    f.Click(T::BattleTab);
    EXPECT_EQ(recorded.calls, (std::vector<std::string>{"show Spin1"}));
    EXPECT_EQ(recorded.lastAnchor, spin);
}

TEST(MainMenuScreen, TabsWithoutScreensOnlyLogAndTheSpinButtonChangesNothing) {
    struct Case {
        T type;
        // Null for the spin button, for which no log line is looked for.
        const char* line;
    };
    for (const Case& c : {Case{T::ShopTab, "Shop tab pressed"}, Case{T::MetaTab, "Meta tab pressed"},
                          Case{T::GuildTab, "Guild tab pressed"}, Case{T::SpinButton, nullptr}}) {
        SCOPED_TRACE(engine::data::EnumToName(c.type));
        MenuFixture f;
        // Opened after the fixture, so what is captured comes from the click and not from the
        // set-up.
        engine::log::Capture log;
        f.Click(c.type);
        if (c.line) {
            EXPECT_TRUE(log.Contains(engine::log::Level::Info, c.line));
        }
        // The one call is the set-up's "push battle"; the click has added none.
        EXPECT_EQ(f.screens.calls.size(), 1u);
        EXPECT_EQ(f.menu.ActiveScreenType(), T::BattleTab);
        EXPECT_EQ(f.Get(c.type).State(), ButtonState::Activated);
    }
}

TEST(MainMenuScreen, AClickOnAGreyedTabDoesNothing) {
    MenuFixture f;
    // Greyed after set-up, when the tab was still Activated and a click would have opened the team
    // screen.
    f.Get(T::TeamTab).Deactivated();
    f.Click(T::TeamTab);
    EXPECT_EQ(f.screens.calls.size(), 1u);
    EXPECT_EQ(f.menu.ActiveScreenType(), T::BattleTab);
}

// Keys 1-5 are the tabs in the bar's order (the spin button is none) and take the click's path:
// a hidden or greyed tab refuses its key, which then passes on.
TEST(MainMenuKeys, DigitsPressTheTabsInBarOrderAsAClickWould) {
    MenuFixture f;
    engine::input::InputKeys keys;
    game::ui::MainMenuKeys menuKeys(&keys, nullptr, f.menu);
    // The result tells whether the key was taken; false means that it passes on.
    auto press = [&](engine::input::Key k) { return keys.Dispatch({k}); };
    using engine::input::Key;
    // The bar order is Shop, Team, Battle, Meta, Guild for digits 1 to 5. The spin button stands
    // fourth in settings but takes no digit, so Guild answers to 5 and not to 6.
    EXPECT_TRUE(press(Key::Digit2));
    EXPECT_EQ(f.menu.ActiveScreenType(), T::TeamTab);
    EXPECT_TRUE(press(Key::Digit3));
    EXPECT_EQ(f.screens.calls.back(), "reset battle");
    EXPECT_FALSE(press(Key::Digit3)) << "the chosen battle tab is hidden behind the spin button";
    f.Get(T::TeamTab).Deactivated();
    EXPECT_FALSE(press(Key::Digit2));
    EXPECT_TRUE(press(Key::Digit5));  // the guild tab only logs
    EXPECT_FALSE(press(Key::Digit6));
    EXPECT_FALSE(press(Key::B));
    // The refused keys and the guild tab's key have left no trace in the history.
    EXPECT_EQ(f.screens.calls, (std::vector<std::string>{"push battle", "reset team", "reset battle"}));
}

TEST(MainMenuScreen, AScreenThatFailsToOpenLeavesTheTabsAsTheyWere) {
    MenuFixture f;
    f.screens.failTeam = true;
    engine::log::Capture log;
    f.Click(T::TeamTab);
    // The exception does not leave the click: it ends as an error line in the log, and the battle
    // tab stays active and selected.
    EXPECT_TRUE(log.Contains(engine::log::Level::Error, "no template"));
    EXPECT_EQ(f.menu.ActiveScreenType(), T::BattleTab);
    EXPECT_EQ(f.Get(T::BattleTab).State(), ButtonState::Selected);
}

// What a spin does to the tabs: greyed but for the active one and the battle tab, then back.
TEST(MainMenuScreen, AllButtonCallsSpareTheActiveTypeAndTheExceptedOnes) {
    MenuFixture f;
    f.Click(T::TeamTab);  // Team active, Battle an ordinary tab
    f.menu.DeactivatedAllButton({T::BattleTab});
    // Of the six buttons these four are neither the active type nor in the list of exceptions, so
    // they are the ones greyed.
    for (T t : {T::ShopTab, T::SpinButton, T::MetaTab, T::GuildTab}) EXPECT_FALSE(f.Get(t).IsAvailable());
    EXPECT_EQ(f.Get(T::TeamTab).State(), ButtonState::Selected);
    EXPECT_EQ(f.Get(T::BattleTab).State(), ButtonState::Activated);

    f.menu.ResetAllButton({T::BattleTab});
    for (T t : {T::ShopTab, T::SpinButton, T::MetaTab, T::GuildTab}) EXPECT_EQ(f.Get(t).State(), ButtonState::Activated);

    // A refused spin resets once more: nothing may fall back to Deactived.
    f.menu.ResetAllButton({T::BattleTab});
    // IsAvailable() holds for the Selected team tab as well as for the Activated ones, so one
    // check covers all the buttons.
    for (auto* b : f.buttons) EXPECT_TRUE(b->IsAvailable());

    // With no exceptions named, the battle tab is greyed too, since Team is the active type.
    f.menu.DeactivatedAllButton();
    EXPECT_FALSE(f.Get(T::BattleTab).IsAvailable());
    // Here an excepted type is left as it is rather than made available: Shop stays greyed while
    // Battle comes back.
    f.menu.ActivatedAllButton({T::ShopTab});
    EXPECT_FALSE(f.Get(T::ShopTab).IsAvailable());
    EXPECT_TRUE(f.Get(T::BattleTab).IsAvailable());
}

TEST(MainMenuScreen, TeardownLeavesNoHandlerOnTheButtons) {
    MenuFixture f;
    f.menu.Teardown();
    f.Click(T::TeamTab);
    EXPECT_EQ(f.screens.calls.size(), 1u);
    // Under a live menu, the battle tab's change to Activated also brings its object back into
    // view. After Teardown() the call changes the button alone.
    f.Get(T::BattleTab).Activated();
    EXPECT_FALSE(f.Shown(T::BattleTab));  // the swap is gone with the subscriptions
}

}  // namespace

#include "engine/data/document.h"
#include "engine/data/data_error.h"
#include "game/ui/main_menu/main_menu_tabs_config.h"

namespace {

TEST(MainMenuTabsConfig, ReadsTheButtonsInOrder) {
    const auto doc = engine::data::Document::Parse(R"({"_buttonsSettings": [
        {"mainMenuButtonTemplate": "templates/ui/tab_button.json", "buttonType": "TeamTab", "buttonText": "Team",
         "buttonSprite": "art/ui/team.png"},
        {"mainMenuButtonTemplate": "templates/ui/spin_menu_button.json", "buttonType": "SpinButton"}]})",
                                                   "config/main_menu_tabs.json");
    const auto config = game::ui::MainMenuTabsConfig::FromRecord(doc.Root());
    ASSERT_EQ(config.ButtonsSettings().size(), 2u);
    EXPECT_EQ(config.ButtonsSettings()[0].buttonType, T::TeamTab);
    EXPECT_EQ(config.ButtonsSettings()[0].buttonText, "Team");
    EXPECT_EQ(config.ButtonsSettings()[1].buttonType, T::SpinButton);
    // The spin entry leaves out both its text and its sprite: a missing sprite reads as an empty
    // string and is no error.
    EXPECT_EQ(config.ButtonsSettings()[1].buttonSprite, "");
}

TEST(MainMenuTabsConfig, NamesTheBrokenField) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Each case breaks one rule: an empty list, an unknown type name, an empty template, a type
    // used twice, an unknown field. The path counts entries from zero, and a repeated type is
    // blamed on the later entry, hence /_buttonsSettings/1/buttonType.
    const Case cases[] = {
        {R"({"_buttonsSettings": []})", "config/main_menu_tabs.json: /_buttonsSettings: "},
        {R"({"_buttonsSettings": [{"mainMenuButtonTemplate": "t.json", "buttonType": "ShopTabs"}]})",
         "config/main_menu_tabs.json: /_buttonsSettings/0/buttonType: "},
        {R"({"_buttonsSettings": [{"mainMenuButtonTemplate": "", "buttonType": "ShopTab"}]})",
         "config/main_menu_tabs.json: /_buttonsSettings/0/mainMenuButtonTemplate: "},
        {R"({"_buttonsSettings": [{"mainMenuButtonTemplate": "t.json", "buttonType": "ShopTab"},
                                  {"mainMenuButtonTemplate": "t.json", "buttonType": "ShopTab"}]})",
         "config/main_menu_tabs.json: /_buttonsSettings/1/buttonType: "},
        {R"({"_buttonsSettings": [{"mainMenuButtonTemplate": "t.json", "buttonType": "ShopTab", "text": "x"}]})",
         "config/main_menu_tabs.json: /_buttonsSettings/0/text: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const auto doc = engine::data::Document::Parse(c.json, "config/main_menu_tabs.json");
        try {
            game::ui::MainMenuTabsConfig::FromRecord(doc.Root());
            // Reached only if the broken record was read without a throw. It marks the failure and
            // lets the remaining cases run.
            ADD_FAILURE() << "accepted";
        } catch (const engine::data::DataError& e) {
            // rfind() with position 0 can match only at the start, so the message must begin with
            // the file and field path while the wording after it stays free.
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
}

}  // namespace
