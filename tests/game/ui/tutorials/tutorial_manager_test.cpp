/*
 * Takes TutorialManager through the life of a step: offered, shown at an anchor, hidden, saved.
 * Each test builds its own TutorialWorld, whose preferences hold the finished steps and whose
 * fired list collects the signals. Launch replaces the manager but keeps the preferences, which is
 * how a restart is played. A save counts only after the step was shown by the same manager, so
 * most tests show before they save.
 */
#include "game/ui/tutorials/tutorial_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/ui/canvas.h"
#include "tutorial_fixture.h"

namespace {

using engine::log::Level;
using game::ui::TutorialType;
using test_tutorials::TutorialWorld;

// Sorted, so that comparisons do not depend on the order in which the storage lists its keys.
std::vector<std::string> Keys(const engine::storage::MemoryPreferences& prefs) {
    auto keys = prefs.Keys();
    std::sort(keys.begin(), keys.end());
    return keys;
}

TEST(TutorialManager, AStepIsShownOnlyWhenDue) {
    struct Case {
        const char* name;
        std::vector<const char*> stored;
        TutorialType type;
        int step;
        bool shown;
    };
    const Case cases[] = {
        {"fresh install: the first step", {}, TutorialType::Spin, 1, true},
        {"a finished step never returns", {"Spin1"}, TutorialType::Spin, 1, false},
        {"not before the step ahead of it", {}, TutorialType::Update, 2, false},
        {"once the step ahead is stored", {"Update1"}, TutorialType::Update, 2, true},
        {"another tutorial's keys do not count", {"Spin1"}, TutorialType::Update, 2, false},
        {"no step 0", {}, TutorialType::Spin, 0, false},
    };
    // A new world for each case, so no key or shown hint carries over to the next.
    for (const auto& c : cases) {
        TutorialWorld w;
        // Keys are written directly, as an earlier run would have left them, and Launch then
        // starts a manager over them.
        for (const char* key : c.stored) w.prefs.SetInt(key, 1);
        w.Launch();
        EXPECT_EQ(w.manager->TryShowTutorialPart(c.type, c.step, w.anchor), c.shown) << c.name;
        // A refused step must also leave no hint current.
        EXPECT_EQ(w.manager->CurrentHint() != nullptr, c.shown) << c.name;
    }
}

TEST(TutorialManager, AShownStepHasItsTextAndStandsAboveTheAnchor) {
    TutorialWorld w;
    ASSERT_TRUE(w.manager->TryShowTutorialPart(TutorialType::Spin, 1, w.anchor));
    EXPECT_EQ(w.manager->CurrentHint(), w.above);
    EXPECT_TRUE(w.above->IsShown());
    EXPECT_EQ(w.above->Description(), "Tap SPIN to roll");
    // The anchor's centre x; its top edge (748) less 0.3 of the hint's 80: the bubble's bottom
    // (its pivot) at 724, in the menu's rectangle.
    const auto placed = engine::ui::ComputeRect({0, 848, 540, 112}, w.above->Rect()->layout);
    // The anchor starts at x 200 and is 100 wide, so its centre is 200 + 50 = 250. The hint's
    // pivot is at half its width, which puts its own centre there.
    EXPECT_FLOAT_EQ(placed.Center().x, 250);
    EXPECT_FLOAT_EQ(placed.Bottom(), 724);
    // The list holds step names, the same form as the saved keys.
    EXPECT_EQ(w.manager->ShowedTutorialParts(), std::vector<std::string>{"Spin1"});
}

// The HUD's hint must not cover a result screen, yet a hint moved into the info window must be
// drawn over that window's buttons.
TEST(TutorialManager, AHintDrawsJustAboveTheCanvasThatHoldsIt) {
    TutorialWorld w;
    auto& hudCanvas = w.menu.AddComponent<engine::ui::Canvas>();
    hudCanvas.overrideSorting = true;
    hudCanvas.sortingOrder = 20;
    auto& modalCanvas = w.modal.AddComponent<engine::ui::Canvas>();
    modalCanvas.overrideSorting = true;
    modalCanvas.sortingOrder = 30;
    // Starts above both holders (50 against 20 and 30), so 21 and 31 can only come from the order
    // being set anew from the holder's.
    auto& own = w.above->GameObject().AddComponent<engine::ui::Canvas>();
    own.overrideSorting = true;
    own.sortingOrder = 50;

    ASSERT_TRUE(w.manager->TryShowTutorialPart(TutorialType::Spin, 1, w.anchor));
    EXPECT_EQ(own.sortingOrder, 21) << "over the HUD, under a modal";
    w.manager->ChangeHintParent(w.modal.GetComponent<engine::ui::RectTransform>());
    // Called by hand because no frame loop runs here. After it the order follows the new holder:
    // 30 + 1 = 31.
    w.above->LateUpdate(0);
    EXPECT_EQ(own.sortingOrder, 31) << "over the modal that now holds it";
}

TEST(TutorialManager, TheSignalSaysShownOnceAndSavedOnce) {
    TutorialWorld w;
    // Progress counts levels from 0 and the signal from 1, so 2 is announced as 3.
    w.progress.SetLevel(2);
    w.manager->TryShowTutorialPart(TutorialType::Spin, 1, w.anchor);
    w.manager->HideTutorialPart();
    // Showing the step again after hiding it is allowed, but sends no second signal.
    w.manager->TryShowTutorialPart(TutorialType::Spin, 1, w.anchor);
    ASSERT_EQ(w.fired.size(), 1u);
    EXPECT_TRUE(w.fired[0].show);
    EXPECT_EQ(w.fired[0].level, 3);  // the level the player sees
    EXPECT_EQ(w.fired[0].wave, 1);

    w.manager->TrySaveTutorialPart(TutorialType::Spin, 1);
    // The second save finds the step already done and does nothing: one key, one signal.
    w.manager->TrySaveTutorialPart(TutorialType::Spin, 1);
    ASSERT_EQ(w.fired.size(), 2u);
    EXPECT_EQ(w.fired[1].tutorialType, TutorialType::Spin);
    EXPECT_EQ(w.fired[1].step, 1);
    EXPECT_FALSE(w.fired[1].show);
    EXPECT_EQ(Keys(w.prefs), std::vector<std::string>{"Spin1"});
    EXPECT_EQ(w.prefs.GetInt("Spin1"), 1);
    // Saving also hides the hint; no separate HideTutorialPart call is needed.
    EXPECT_FALSE(w.above->IsShown());
    EXPECT_TRUE(w.manager->IsTutorialCompleted(TutorialType::Spin, 1));
    EXPECT_FALSE(w.manager->TryShowTutorialPart(TutorialType::Spin, 1, w.anchor));
}

TEST(TutorialManager, AStepNotShownInThisRunLeavesTheSaveUntouched) {
    TutorialWorld w;
    // Spin 1 is due but was not shown, so the save is refused without a key or a signal.
    w.manager->TrySaveTutorialPart(TutorialType::Spin, 1);
    EXPECT_TRUE(w.prefs.Keys().empty());
    EXPECT_TRUE(w.fired.empty());

    // Shown before a restart is not enough: the new run must show it again first.
    w.manager->TryShowTutorialPart(TutorialType::Spin, 1, w.anchor);
    // The preferences survive, but the new manager starts with no steps shown, so the show just
    // before no longer counts.
    w.Launch();
    w.manager->TrySaveTutorialPart(TutorialType::Spin, 1);
    EXPECT_TRUE(w.prefs.Keys().empty());
    w.manager->TryShowTutorialPart(TutorialType::Spin, 1, w.anchor);
    w.manager->TrySaveTutorialPart(TutorialType::Spin, 1);
    EXPECT_EQ(Keys(w.prefs), std::vector<std::string>{"Spin1"});
}

TEST(TutorialManager, MissingDataShowsNothingAndSaysWhat) {
    struct Case {
        const char* name;
        std::vector<const char*> stored;
        TutorialType type;
        int step;
        const char* error;
    };
    // The stored keys make each step due, so the refusal comes from the missing data and not from
    // the order of steps. Update 3, for example, needs Update1 and Update2 before its entry is
    // even looked up.
    const Case cases[] = {
        {"no hint view was made for the step's id", {}, TutorialType::TierUp, 1,
         "Tutorial hint view 7 is not created: TierUp1 is not shown"},
        {"no entry of the type", {}, TutorialType::NewCharacter, 1, "Config not contains data with NewCharacter type"},
        {"no entry of the step", {"Update1", "Update2"}, TutorialType::Update, 3, "Tutorial data not contains step 3"},
    };
    for (const auto& c : cases) {
        TutorialWorld w;
        for (const char* key : c.stored) w.prefs.SetInt(key, 1);
        w.Launch();
        // Opened after Launch, so it holds only what the show attempt logs.
        engine::log::Capture log;
        EXPECT_FALSE(w.manager->TryShowTutorialPart(c.type, c.step, w.anchor)) << c.name;
        EXPECT_TRUE(log.Contains(Level::Error, c.error)) << c.name;
        // A failed attempt leaves no trace: no current hint, nothing in the shown list and no
        // signal. Otherwise a later save could store a step the player did not see.
        EXPECT_EQ(w.manager->CurrentHint(), nullptr) << c.name;
        EXPECT_TRUE(w.manager->ShowedTutorialParts().empty()) << c.name;
        EXPECT_TRUE(w.fired.empty()) << c.name;
    }
    TutorialWorld w;
    // A hint needs an anchor to stand at, so a null one is refused even for a step that is due.
    EXPECT_FALSE(w.manager->TryShowTutorialPart(TutorialType::Spin, 1, nullptr));
    EXPECT_TRUE(w.fired.empty());
}

TEST(TutorialManager, AStepWithoutItsRowShowsWithoutTextAndWarns) {
    TutorialWorld w;
    // Update 2 is due only once Update1 is stored.
    w.prefs.SetInt("Update1", 1);
    w.Launch();
    engine::log::Capture log;
    // A missing text is milder than a missing view: the step is still shown, with an empty
    // description and a warning.
    ASSERT_TRUE(w.manager->TryShowTutorialPart(TutorialType::Update, 2, w.anchor));
    EXPECT_EQ(w.manager->CurrentHint(), w.side);
    EXPECT_EQ(w.side->Description(), "");
    EXPECT_TRUE(log.Contains(Level::Warning, "no \"Description\" row for Update2"));
}

TEST(TutorialManager, OneHintAtATimeAndItGoesHomeWhenItsStepIsSaved) {
    TutorialWorld w;
    w.prefs.SetInt("Update1", 1);
    w.Launch();
    w.manager->TryShowTutorialPart(TutorialType::Spin, 1, w.anchor);
    // Update 2 uses the other view, so showing it has to hide the first one.
    w.manager->TryShowTutorialPart(TutorialType::Update, 2, w.anchor);
    EXPECT_FALSE(w.above->IsShown());
    EXPECT_TRUE(w.side->IsShown());

    // Moves the current hint, which is now the side one.
    w.manager->ChangeHintParent(w.modal.GetComponent<engine::ui::RectTransform>());
    EXPECT_EQ(w.side->GameObject().Transform().Parent(), &w.modal.Transform());
    w.manager->TrySaveTutorialPart(TutorialType::Update, 2);
    // Saving undoes the move: the hint returns to the default parent, hidden and at position (0,
    // 0), ready for its next use.
    EXPECT_EQ(w.side->GameObject().Transform().Parent(), &w.menu.Transform());
    EXPECT_FALSE(w.side->IsShown());
    EXPECT_EQ(w.side->Rect()->AnchoredPosition(), (engine::ui::Vec2{0, 0}));
}

TEST(TutorialManager, ATakenIdOrNoViewIsSkipped) {
    TutorialWorld w;
    engine::log::Capture log;
    // Launch already registered a view for id 0; the first one stays and the newcomer is refused.
    EXPECT_FALSE(w.manager->SetCreatedTutorialTemplates(0, w.side));
    // Id 3 is free, so the null view is the only reason for this refusal.
    EXPECT_FALSE(w.manager->SetCreatedTutorialTemplates(3, nullptr));
    EXPECT_EQ(log.Count(Level::Warning), 2u);
    w.manager->TryShowTutorialPart(TutorialType::Spin, 1, w.anchor);
    EXPECT_EQ(w.manager->CurrentHint(), w.above);

    // A new set-up forgets the old views.
    w.manager->ClearCreatedTutorialTemplates();
    // Clearing also drops the current hint. Spin 1 was not saved and is still due, so the refusal
    // below comes from its view being forgotten.
    EXPECT_EQ(w.manager->CurrentHint(), nullptr);
    EXPECT_FALSE(w.manager->TryShowTutorialPart(TutorialType::Spin, 1, w.anchor));
}

}  // namespace
