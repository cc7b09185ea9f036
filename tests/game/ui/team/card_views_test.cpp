/*
 * Drives the team screen's cards and element strip inside a TeamScreenWorld and checks what they
 * display. Each test builds a small roster, opens the screen and reads its widgets back. The
 * progress bar is fed units directly, so its looks do not depend on the roster's card counts. The
 * badge tests change the team through playerTeam and let the open screen react.
 */
#include <gtest/gtest.h>

#include "team_screen_fixture.h"

namespace {

using game::model::UnitData;
using game::ui::team::ProgressBar;
using test_team::ElementType;
using test_team::TeamScreenWorld;

// The progress bar's three looks, against the small tables' five tiers.
TEST(CardProgressBar, ShowsCountsReadyOrTheTopTier) {
    TeamScreenWorld t{{UnitData("A", 0, 0), UnitData("B", 0, 0), UnitData("C", 0, 0)}};
    t.Open();
    auto& bar = *t.Card(0).TierProgress();
    struct Case {
        UnitData unit;
        int cardToTierUp;
        ProgressBar::Look look;
        std::string text;
        float fill;
    };
    // At a cost of 10, 7 cards give 7/10 and a fill of 0.7, while 10 and 12 both count as ready.
    // Tier 4 is the last of five, counted from 0, so neither 3 nor 40 cards matter there.
    for (const Case& c : {Case{UnitData("A", 0, 0, 7), 10, ProgressBar::Look::Common, "7/10", 0.7f},
                          Case{UnitData("A", 0, 2, 10), 10, ProgressBar::Look::TierUpReady, "", 0},
                          Case{UnitData("A", 0, 1, 12), 10, ProgressBar::Look::TierUpReady, "", 0},
                          Case{UnitData("A", 0, 4, 3), 10, ProgressBar::Look::MaximumTier, "", 0},
                          Case{UnitData("A", 0, 4, 40), 10, ProgressBar::Look::MaximumTier, "", 0}}) {
        SCOPED_TRACE(std::to_string(c.unit.Tier()) + " " + std::to_string(c.unit.CardsCount()));
        bar.UpdateProgressBar(c.unit, c.cardToTierUp, false);
        EXPECT_EQ(bar.CurrentLook(), c.look);
        if (c.look == ProgressBar::Look::Common) {
            EXPECT_EQ(bar.ProgressText(), c.text);
            EXPECT_FLOAT_EQ(bar.Fill(), c.fill);
        }
    }
}

TEST(CardProgressBar, AnimatedTheSliderMovesOverTheFillDuration) {
    TeamScreenWorld t{{UnitData("A", 0, 0), UnitData("B", 0, 0), UnitData("C", 0, 0)}};
    t.Open();
    auto& bar = *t.Card(0).TierProgress();
    // Sets the fill to 0 at once, giving the animated update below a known point to start from.
    bar.UpdateProgressBar(UnitData("A", 0, 0, 0), 10, false);
    bar.UpdateProgressBar(UnitData("A", 0, 0, 7), 10, true);
    EXPECT_FLOAT_EQ(bar.Fill(), 0.0f);
    t.Frames(8);  // about half of 0.25 s
    EXPECT_GT(bar.Fill(), 0.1f);
    EXPECT_LT(bar.Fill(), 0.69f);
    // 18 frames in all make 0.3 s, past the 0.25 s duration, so the slider rests exactly on 7/10.
    t.Frames(10);
    EXPECT_FLOAT_EQ(bar.Fill(), 0.7f);
}

// A card shows the badges of its unlocked elements only; tiering up unlocks more.
TEST(CharacterCard, ShowsTheBadgesOfItsUnlockedElements) {
    TeamScreenWorld t{{UnitData("A", 0, 0), UnitData("B", 0, 0), UnitData("C", 0, 0)}};
    // Set before Open so the cards are built from it. Tier 0 unlocks the first entry and tier 1
    // the first two; the second Water is not reached here.
    t.units.elements["A"] = {ElementType::Water, ElementType::Wind, ElementType::Water};
    t.Open();
    auto shown = [&t] {
        std::vector<ElementType> on;
        for (auto* badge : t.Card(0).Abilities())
            if (badge->GameObject().ActiveSelf()) on.push_back(badge->ElementType());
        return on;
    };
    ASSERT_EQ(t.Card(0).Abilities().size(), 6u);
    EXPECT_EQ(shown(), (std::vector<ElementType>{ElementType::Water}));
    t.playerTeam->TierUpUnit("A", 1);
    EXPECT_EQ(shown(), (std::vector<ElementType>{ElementType::Water, ElementType::Wind}));
}

// Fire, Fire, Water and Fire across the team: a Fire badge counting 3 first, then Water with 1.
TEST(TeamElementStrip, CountsTheTeamsElementsInElementOrder) {
    // D starts on the bench, so its elements stay out of the first count; A, at tier 1, brings
    // both Fires.
    TeamScreenWorld t{{UnitData("A", 0, 1), UnitData("B", 0, 0), UnitData("C", 0, 0), UnitData("D", 0, 1)}};
    t.units.elements = {{"A", {ElementType::Fire, ElementType::Fire}},
                        {"B", {ElementType::Water}},
                        {"C", {ElementType::Fire}},
                        {"D", {ElementType::Darkness, ElementType::Earth}}};
    t.Open();
    auto* strip = t.screen->GameObject().GetComponentInChildren<game::ui::team::TeamElementViewsHandler>();
    ASSERT_NE(strip, nullptr);
    auto badges = strip->ActiveElements();
    ASSERT_EQ(badges.size(), 2u);
    EXPECT_EQ(badges[0]->ElementType(), ElementType::Fire);
    EXPECT_EQ(badges[0]->Text(), "3");
    // A count of 3 gives 2/3 and a count of 1 gives 0, which fits (count - 1) / 3.
    EXPECT_FLOAT_EQ(badges[0]->HighlightAlpha(), 2.0f / 3.0f);
    EXPECT_EQ(badges[1]->ElementType(), ElementType::Water);
    EXPECT_EQ(badges[1]->Text(), "1");
    EXPECT_FLOAT_EQ(badges[1]->HighlightAlpha(), 0.0f);
    EXPECT_EQ(&badges[0]->Transform().Parent()->GameObject(), &strip->GameObject());

    // A team change redraws it, reusing the pooled badges.
    t.playerTeam->ReplaceUnitInActiveTeam(UnitData("B", 0, 0), UnitData("D", 0, 0));
    // D brings both its elements, which takes tier 1: the roster's tier counts, not the 0 in the
    // argument above.
    badges = strip->ActiveElements();
    ASSERT_EQ(badges.size(), 3u);
    EXPECT_EQ(badges[0]->ElementType(), ElementType::Earth);
    EXPECT_EQ(badges[1]->ElementType(), ElementType::Darkness);
    EXPECT_EQ(badges[2]->ElementType(), ElementType::Fire);
    EXPECT_EQ(badges[0]->Text(), "1");
    EXPECT_EQ(badges[2]->Text(), "3");
    // Fire's badge serves both draws; Earth and Darkness add two to the first two, and Water's
    // goes back to the pool.
    EXPECT_EQ(t.spawner.created, 4);

    // Hidden, it no longer follows the team.
    t.Hide();
    t.playerTeam->SetAutoTeam();
    EXPECT_EQ(strip->ActiveElements().size(), 3u);
}

}  // namespace
