#include "game/ui/team/team_screen.h"

#include <gtest/gtest.h>

#include "team_screen_fixture.h"

namespace {

using game::model::UnitData;
using game::ui::team::TeamScreenStateType;
using test_team::TeamScreenWorld;
using test_team::TutorialCall;
using test_team::TutorialType;

std::vector<UnitData> FiveCharacters() {
    // A, B, C active; E outranks D on the bench.
    return {UnitData("A", 0, 0), UnitData("B", 1, 0), UnitData("C", 0, 1), UnitData("D", 2, 0), UnitData("E", 0, 2)};
}

class TeamScreenTest : public ::testing::Test {
protected:
    TeamScreenWorld t{FiveCharacters()};
};

TEST_F(TeamScreenTest, OpeningShowsOneCardPerCharacterTeamFirstAndTheGridAtTheTop) {
    auto& screen = t.Open();
    EXPECT_EQ(t.CardIds(), (std::vector<std::string>{"A", "B", "C", "E", "D"}));
    EXPECT_EQ(t.preview.calls, (std::vector<std::string>{"team"}));
    EXPECT_EQ(t.Card(1).LevelText(), "2");
    EXPECT_EQ(t.Card(0).Portrait(), t.units.portrait);
    // Display order follows the list.
    for (std::size_t i = 0; i < screen.Cards().size(); ++i) {
        EXPECT_EQ(&screen.CardsHandler()->CardsRoot()->Transform().GetChild(i).GameObject(), &t.Card(i).GameObject());
    }
    ASSERT_NE(screen.CardsHandler()->ScrollRect(), nullptr);
    EXPECT_FLOAT_EQ(screen.CardsHandler()->ScrollRect()->VerticalNormalizedPosition(), 1.0f);
    for (auto* card : screen.Cards()) EXPECT_FALSE(card->IsFrameShown());
}

// A second card pressed while one is selected takes the selection: the first one's frame goes and
// its buttons no longer reach the screen.
TEST_F(TeamScreenTest, PressingASecondCardMovesTheSelection) {
    t.Open();
    auto& first = t.Card(0);
    auto& second = t.Card(1);
    TeamScreenWorld::Click(first.CardButton());
    EXPECT_TRUE(first.IsFrameShown());
    EXPECT_EQ(t.screen->SelectedCard(), &first);
    TeamScreenWorld::Click(second.CardButton());
    EXPECT_FALSE(first.IsFrameShown());
    EXPECT_TRUE(second.IsFrameShown());
    EXPECT_EQ(t.screen->SelectedCard(), &second);

    first.PressInfo();
    first.PressUse();
    EXPECT_TRUE(t.info.opened.empty());
    EXPECT_FALSE(t.screen->IsListeningToSlotTaps());
    ASSERT_EQ(t.infos.size(), 2u);
    EXPECT_TRUE(t.infos[1].characterClicked);
    EXPECT_EQ(t.infos[1].unitData->Id(), "B");

    TeamScreenWorld::Click(second.InfoButton());
    EXPECT_EQ(t.info.opened, (std::vector<std::string>{"B"}));
    EXPECT_FALSE(second.IsFrameShown());
    EXPECT_TRUE(t.infos.back().characterUpgradeClicked);
}

// Use, then a slot tap: the character takes the slot; one already in the team swaps places.
TEST_F(TeamScreenTest, UseThenASlotTapPutsTheCharacterInThatSlotOrSwaps) {
    t.Open();
    std::function<void(const UnitData&)> tap;
    t.screen->SetSlotTapSource([&tap](auto handler) {
        tap = handler;
        return engine::signals::Connection([&tap] { tap = nullptr; });
    });
    struct Case {
        std::string card, slot;
        std::vector<std::string> team;
    };
    for (const Case& c : {Case{"D", "A", {"D", "B", "C"}}, Case{"C", "D", {"C", "B", "D"}}}) {
        SCOPED_TRACE(c.card + " on " + c.slot);
        auto ids = t.CardIds();
        auto& card = t.Card(static_cast<std::size_t>(std::find(ids.begin(), ids.end(), c.card) - ids.begin()));
        TeamScreenWorld::Click(card.CardButton());
        TeamScreenWorld::Click(card.UseButton());
        EXPECT_EQ(t.preview.calls.back(), "slots on");
        ASSERT_TRUE(tap);
        // A slot without a character is no target.
        auto tapNow = tap;
        tapNow(UnitData());
        EXPECT_EQ(t.screen->SelectedCard(), &card);
        EXPECT_TRUE(t.infos.back().useClick);
        tapNow = tap;
        tapNow(UnitData(c.slot, 0, 0));
        EXPECT_EQ(t.ActiveIds(), c.team);
        EXPECT_EQ(t.preview.calls.back(), "slots off");
        EXPECT_FALSE(tap);
        // The team changed: the grid follows it.
        const auto order = t.CardIds();
        EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 3), c.team);
        for (auto* each : t.screen->Cards()) EXPECT_FALSE(each->IsFrameShown());
    }
    EXPECT_EQ(std::count(t.tutorials.calls.begin(), t.tutorials.calls.end(),
                         TutorialCall{"save", TutorialType::NewCharacter, 4}),
              2);
}

// Auto-fill while a card is selected deselects it and puts the new team first.
TEST_F(TeamScreenTest, AutoFillDeselectsAndOrdersTheGridByTheNewTeam) {
    t.Open();
    auto& d = t.Card(4);
    TeamScreenWorld::Click(d.CardButton());
    TeamScreenWorld::Click(t.screen->AutoFillButton());
    // Sorted: E (tier 2), C (tier 1), D (level 2), B (level 1), A; the strongest in the middle.
    EXPECT_EQ(t.ActiveIds(), (std::vector<std::string>{"C", "E", "D"}));
    EXPECT_EQ(t.CardIds(), (std::vector<std::string>{"C", "E", "D", "B", "A"}));
    EXPECT_EQ(t.screen->SelectedCard(), nullptr);
    EXPECT_FALSE(d.IsFrameShown());
    d.PressInfo();
    EXPECT_TRUE(t.info.opened.empty());
    EXPECT_EQ(&t.screen->CardsHandler()->CardsRoot()->Transform().GetChild(0).GameObject(), &t.Card(0).GameObject());
}

// Hidden, the screen hears nothing; shown again, it refreshes, scrolls up and listens once.
TEST_F(TeamScreenTest, ShowingTwiceRefreshesAndResubscribesOnce) {
    t.Open();
    t.Hide();
    EXPECT_EQ(t.preview.calls.back(), "disable");
    const auto infos = t.infos.size();
    TeamScreenWorld::Click(t.Card(0).CardButton());
    TeamScreenWorld::Click(t.screen->AutoFillButton());
    EXPECT_EQ(t.infos.size(), infos);
    EXPECT_EQ(t.ActiveIds(), (std::vector<std::string>{"A", "B", "C"}));

    t.playerTeam->LevelUpUnit("A", 4);
    t.screen->CardsHandler()->ScrollRect()->SetVerticalNormalizedPosition(0.0f);
    t.Show();
    EXPECT_EQ(t.Card(0).LevelText(), "5");
    EXPECT_FLOAT_EQ(t.screen->CardsHandler()->ScrollRect()->VerticalNormalizedPosition(), 1.0f);
    TeamScreenWorld::Click(t.Card(0).CardButton());
    EXPECT_EQ(t.infos.size(), infos + 1);
    TeamScreenWorld::Click(t.Card(0).UseButton());
    EXPECT_EQ(t.infos.size(), infos + 2);
    TeamScreenWorld::Click(t.screen->AutoFillButton());
    EXPECT_EQ(t.playerTeam->GetActiveUnits().size(), 3u);
}

// Each key takes the path of its click: arrows and Enter select through the grid, I and U act on
// the selected card, A fills the team; a hidden screen takes no keys.
TEST_F(TeamScreenTest, KeysFollowTheClicks) {
    using engine::input::Key;
    using engine::input::KeyPress;
    t.Open();
    auto press = [this](Key key) { return t.keys.Dispatch(KeyPress{key}); };
    EXPECT_FALSE(press(Key::I));  // nothing selected
    EXPECT_TRUE(press(Key::Enter));
    EXPECT_EQ(t.screen->SelectedCard(), &t.Card(0));
    EXPECT_TRUE(press(Key::Right));
    EXPECT_EQ(t.screen->SelectedCard(), &t.Card(1));
    EXPECT_TRUE(t.Card(1).IsFrameShown());
    EXPECT_FALSE(t.Card(0).IsFrameShown());
    EXPECT_TRUE(press(Key::Down));  // one row of four further
    EXPECT_EQ(t.screen->SelectedCard(), &t.Card(4));
    EXPECT_TRUE(press(Key::Down));  // no row below: stays
    EXPECT_EQ(t.screen->SelectedCard(), &t.Card(4));
    EXPECT_TRUE(press(Key::Up));
    EXPECT_EQ(t.screen->SelectedCard(), &t.Card(0));
    EXPECT_TRUE(press(Key::I));
    EXPECT_EQ(t.info.opened, (std::vector<std::string>{"A"}));
    EXPECT_FALSE(t.Card(0).IsFrameShown());
    EXPECT_TRUE(press(Key::Enter));  // back on the card
    EXPECT_TRUE(t.Card(0).IsFrameShown());
    EXPECT_TRUE(press(Key::U));
    EXPECT_TRUE(t.screen->IsListeningToSlotTaps());
    EXPECT_TRUE(t.infos.back().useClick);
    EXPECT_TRUE(press(Key::A));
    EXPECT_EQ(t.ActiveIds(), (std::vector<std::string>{"C", "E", "D"}));
    // A held letter acts once.
    EXPECT_FALSE(t.keys.Dispatch(KeyPress{Key::A, false, true}));

    t.Hide();
    EXPECT_EQ(t.keys.Count(), 0u);
    EXPECT_FALSE(press(Key::Enter));
    t.Show();
    EXPECT_EQ(t.keys.Count(), 1u);
}

TEST_F(TeamScreenTest, ACardUpdateRefreshesOnlyThatCard) {
    t.Open();
    t.playerTeam->AddUnitCardsAmount("D", 1);
    auto* bar = t.Card(4).TierProgress();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->ProgressText(), "1/2");
    t.playerTeam->LevelUpUnit("D", 1);
    EXPECT_EQ(t.Card(4).LevelText(), "4");
}

// The hints a refresh tries come a frame later: the first card, the fourth, then the first card
// whose character can really tier up, a hide after each that does not show.
TEST_F(TeamScreenTest, TheCardHintsAreTriedAFrameLaterOnCharactersThatCanTierUp) {
    t.playerTeam->AddUnitCardsAmount("B", 2);   // tier 0: 2 cards tier up
    t.playerTeam->AddUnitCardsAmount("A", 1);   // one short
    t.playerTeam->TierUpUnit("D", 4);           // the top tier, whatever the cards
    t.playerTeam->AddUnitCardsAmount("D", 99);
    t.tutorials.shows = [](TutorialType type, int) { return type != TutorialType::TierUp; };
    t.Open();
    t.tutorials.calls.clear();
    t.Frames(1);
    const auto& cards = t.screen->Cards();
    ASSERT_EQ(t.CardIds(), (std::vector<std::string>{"A", "B", "C", "D", "E"}));
    EXPECT_EQ(t.tutorials.calls, (std::vector<TutorialCall>{
                                     {"show", TutorialType::Update, 2, cards[0]->Rect()},
                                     {"show", TutorialType::NewCharacter, 2, cards[3]->Rect()},
                                     {"show", TutorialType::TierUp, 2, cards[1]->Rect()},
                                     {"hide"},
                                 }));
}

TEST(TeamScreenHints, FewerThanFourCardsSkipTheNewCharacterHint) {
    TeamScreenWorld t{{UnitData("A", 0, 0), UnitData("B", 0, 0), UnitData("C", 0, 0)}};
    t.Open();
    t.Frames(1);
    for (const auto& call : t.tutorials.calls) EXPECT_NE(call.type, TutorialType::NewCharacter);
    EXPECT_EQ(t.tutorials.calls.front(), (TutorialCall{"show", TutorialType::Update, 2, t.Card(0).Rect()}));
}

// Selecting scrolls the card's row into view (three rows of four here, more than the grid
// shows); the tutorial check runs once the scroll has arrived.
TEST(TeamScreenScroll, SelectingScrollsToTheCardThenChecksTheTutorials) {
    std::vector<UnitData> roster;
    for (int i = 0; i < 12; ++i) roster.emplace_back("U" + std::to_string(i), 0, 0);
    TeamScreenWorld t{roster};
    t.Open();
    t.Frames(1);
    auto* scroll = t.screen->CardsHandler()->ScrollRect();
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);
    t.tutorials.calls.clear();
    auto& card = t.Card(9);
    TeamScreenWorld::Click(card.CardButton());
    EXPECT_TRUE(t.tutorials.calls.empty());
    t.Frames(5);
    EXPECT_GT(scroll->VerticalNormalizedPosition(), 0.0f);
    EXPECT_TRUE(t.tutorials.calls.empty());
    t.Frames(20);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.0f);
    auto* info = card.InfoButton()->GetComponent<engine::ui::RectTransform>();
    auto* use = card.UseButton()->GetComponent<engine::ui::RectTransform>();
    EXPECT_EQ(t.tutorials.calls, (std::vector<TutorialCall>{
                                     {"save", TutorialType::Update, 2},
                                     {"show", TutorialType::Update, 3, info},
                                     {"save", TutorialType::NewCharacter, 2},
                                     {"show", TutorialType::NewCharacter, 3, use},
                                     {"save", TutorialType::TierUp, 2},
                                     {"show", TutorialType::TierUp, 3, info},
                                 }));
    // The second row sits half way.
    TeamScreenWorld::Click(t.Card(5).CardButton());
    t.Frames(20);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.5f);
}

}  // namespace
