#include "game/ui/tutorials/main_menu_tutorials.h"

#include <gtest/gtest.h>

#include "tutorial_fixture.h"

namespace {

using game::ui::MainMenuTutorials;
using game::ui::TutorialSettings;
using game::ui::TutorialType;
using test_tutorials::TutorialWorld;

TutorialSettings Settings(const char* json) {
    return TutorialSettings::FromRecord(engine::data::Document::Parse(json, "config/tutorial_settings.json").Root());
}

// The team tab's step is tried on a new stage and saved by the tab press only where the gate is
// open: (level, wave) at or past the entry's, compared in that order.
TEST(MainMenuTutorials, TheTeamTabStepFollowsItsGate) {
    const auto gate = Settings(R"({"tutorialSettingsDatas": [
        {"isShow": true, "tutorialType": "Update", "level": 2, "wave": 3}]})");
    const auto hidden = Settings(R"({"tutorialSettingsDatas": [
        {"isShow": false, "tutorialType": "Update", "level": 0, "wave": 0}]})");
    struct Case {
        const TutorialSettings* settings;
        int level;  // as the player sees them
        int wave;
        bool offered;
    };
    const Case cases[] = {
        {&gate, 1, 9, false},  // an earlier level, whatever its wave
        {&gate, 2, 2, false},
        {&gate, 2, 3, true},
        {&gate, 3, 1, true},  // a later level from its first wave
        {&hidden, 9, 9, false},  // isShow false at any level
    };
    for (const auto& c : cases) {
        TutorialWorld w;
        w.progress.SetLevel(c.level - 1);
        w.progress.IncreaseStage(c.wave - 1);
        ASSERT_EQ(w.progress.GetActualStageByLevel(), c.wave);
        MainMenuTutorials menu(*w.manager, *c.settings, w.progress);
        menu.CheckTeamTabTutorials(w.anchor);
        EXPECT_EQ(w.manager->CurrentHint() != nullptr, c.offered) << c.level << "/" << c.wave;
        menu.SaveTeamTabTutorials();
        EXPECT_EQ(w.prefs.HasKey("Update1"), c.offered) << c.level << "/" << c.wave;
        EXPECT_EQ(w.prefs.Keys().size(), c.offered ? 1u : 0u);
    }
}

// The team tab's hint is the one brought home to the menu, even when another hint (or none) was
// the last one used: a hint left inside a closed window would show there.
TEST(MainMenuTutorials, TheTeamTabHintShowsUnderTheMenuWhereverItWasLeft) {
    TutorialWorld w;
    w.above->MoveTo(w.modal.Transform());
    w.Launch();  // no hint is current yet
    const auto settings = Settings(R"({"tutorialSettingsDatas": [
        {"isShow": true, "tutorialType": "Update", "level": 0, "wave": 0}]})");
    MainMenuTutorials menu(*w.manager, settings, w.progress);
    menu.CheckTeamTabTutorials(w.anchor);
    ASSERT_EQ(w.manager->CurrentHint(), w.above);
    EXPECT_EQ(w.above->GameObject().Transform().Parent(), &w.menu.Transform());
}

TEST(MainMenuTutorials, TheSpinStepStandsAtTheSpinButton) {
    TutorialWorld w;
    const auto settings = Settings(R"({"tutorialSettingsDatas": []})");
    MainMenuTutorials menu(*w.manager, settings, w.progress);
    menu.CheckSpinTutorial(nullptr);
    EXPECT_EQ(w.manager->CurrentHint(), nullptr);
    menu.CheckSpinTutorial(w.anchor);
    EXPECT_TRUE(w.above->IsShown());
    menu.HideTutorialPart();
    EXPECT_FALSE(w.above->IsShown());
    // Spin has no gate: the team tab never saves it.
    menu.SaveTeamTabTutorials();
    EXPECT_TRUE(w.prefs.Keys().empty());
}

}  // namespace
