/*
 * Drives PreviewService through its public calls and reads the results from the zone, its slots
 * and the pool. Most tests fill the roster, call Initialize and then switch views, teams or the
 * single character. Two ideas recur: a slot's character is kept separately from its model, so a
 * character without a model is still recorded, and models are borrowed from the pool and given
 * back, so object addresses show whether one was reused.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "preview_fixture.h"

namespace game::ui {
namespace {

using testing::PreviewFixture;
using testing::Unit;

// The leading :: is needed, because inside game::ui a plain testing names the namespace of the
// preview fixture.
class PreviewServiceTest : public ::testing::Test, public PreviewFixture {};

TEST_F(PreviewServiceTest, InitializeBuildsOneSlotPerPointAndTheSingleSlotThenHidesTheZone) {
    // Two units for three points: the number of slots follows the points, not the team size.
    roster.active = {Unit("Knight"), Unit("Druid")};
    service->Initialize();

    ASSERT_EQ(zone->PreviewContainers().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(zone->PreviewContainers()[i]->Index(), i);
        EXPECT_FLOAT_EQ(zone->FormationPoint(i)->LocalPosition().y, 0);
        // IsActive is the slot's selected state, which SetPreviewSlotsActivity turns on, not
        // whether its object is shown.
        EXPECT_FALSE(zone->PreviewContainers()[i]->IsActive());
    }
    ASSERT_NE(zone->PreviewContainer(), nullptr);
    EXPECT_EQ(&zone->PreviewContainer()->Transform().Parent()->GameObject(), &zone->CharacterRoot()->GameObject());
    EXPECT_FALSE(zone->IsAreaShown());
    EXPECT_FALSE(zone->TeamPreviewCamera()->IsActiveAndEnabled());
    EXPECT_FALSE(zone->CharacterPreviewCamera()->IsActiveAndEnabled());
}

TEST_F(PreviewServiceTest, TheFormationFollowsTheTeamAndNoSlotKeepsACharacterThatLeft) {
    // The pointers are kept so the checks below can compare the very units that were handed in.
    auto knight = Unit("Knight"), druid = Unit("Druid"), archer = Unit("Archer");
    roster.active = {knight, druid, archer};
    service->Initialize();
    // Remembered to prove later that the same object moved from point 0 to point 1.
    auto* firstKnightModel = ModelOn(0);
    ASSERT_NE(firstKnightModel, nullptr);
    ASSERT_NE(ModelOn(1), nullptr);
    // Archer has no model: its point stays empty, but its slot still names it.
    EXPECT_EQ(ModelOn(2), nullptr);
    EXPECT_EQ(zone->ContainerAt(2)->UnitData(), archer);

    // The two units swap places and Archer leaves, so slots 0 and 1 must change owner and slot 2
    // must be cleared.
    ChangeTeam({druid, knight});

    EXPECT_EQ(zone->ContainerAt(0)->UnitData(), druid);
    EXPECT_EQ(zone->ContainerAt(1)->UnitData(), knight);
    EXPECT_EQ(zone->ContainerAt(2)->UnitData(), nullptr);
    EXPECT_EQ(zone->UnitMap.size(), 2u);
    EXPECT_NE(ModelOn(0), nullptr);
    EXPECT_NE(ModelOn(1), nullptr);
    EXPECT_EQ(ModelOn(2), nullptr);
    // The models went back to the pool and came out again: none was made anew.
    EXPECT_EQ(service->Pool()->GroupSize("Knight"), 1u);
    EXPECT_EQ(service->Pool()->GroupSize("Druid"), 1u);
    EXPECT_EQ(ModelOn(1), firstKnightModel);

    // A character without a model takes a point that had one: the old model leaves with its owner.
    ChangeTeam({druid, archer});
    EXPECT_EQ(zone->ContainerAt(1)->UnitData(), archer);
    EXPECT_EQ(ModelOn(1), nullptr);
    EXPECT_FALSE(firstKnightModel->ActiveSelf());
}

TEST_F(PreviewServiceTest, AnUnknownCharacterGetsNoModelButKeepsItsCharacter) {
    EXPECT_EQ(service->Pool()->GetPoolObject("Nobody"), nullptr);
    EXPECT_EQ(service->Pool()->GetPoolObject(""), nullptr);
    roster.active = {Unit("Nobody")};
    service->Initialize();
    EXPECT_TRUE(zone->UnitMap.empty());
    ASSERT_NE(zone->ContainerAt(0)->UnitData(), nullptr);
    EXPECT_EQ(zone->ContainerAt(0)->UnitData()->Id(), "Nobody");

    // The single slot follows the same rule: ActiveId and the slot's character are set even though
    // ActiveModel stays null.
    service->SetCharaterPreview(model::UnitData("Nobody", 0, 0));
    EXPECT_EQ(zone->ActiveModel.Get(), nullptr);
    EXPECT_EQ(zone->ActiveId, "Nobody");
    ASSERT_NE(zone->PreviewContainer()->UnitData(), nullptr);
    EXPECT_EQ(zone->PreviewContainer()->UnitData()->Id(), "Nobody");
}

TEST_F(PreviewServiceTest, ThePoolGrowsWhenEveryModelOfAnIdIsInUse) {
    auto* first = service->Pool()->GetPoolObject("Knight");
    // The first model has not been returned, so the pool has to make a second one and the group
    // grows from 1 to 2.
    auto* second = service->Pool()->GetPoolObject("Knight");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(service->Pool()->GroupSize("Knight"), 2u);
    service->Pool()->ReturnPoolObject(*first);
    EXPECT_FALSE(first->ActiveSelf());
    // The second model is still out, so the returned one is the free one and must be reused.
    EXPECT_EQ(service->Pool()->GetPoolObject("Knight"), first);
}

TEST_F(PreviewServiceTest, ViewsSwitchTheAreaAndTheirCamera) {
    service->Initialize();
    struct Case {
        void (PreviewService::*call)();
        bool area, team, character;
    };
    // The rows run in order on one service, so each also checks the change from the view before:
    // the second must turn off the team camera that the first turned on.
    const Case cases[] = {
        {&PreviewService::SetTeamPreviewZone, true, true, false},
        {&PreviewService::SetCharacterPreviewZone, true, false, true},
        {&PreviewService::DisablePreviewZone, false, false, false},
    };
    for (const auto& c : cases) {
        (service.get()->*c.call)();
        EXPECT_EQ(zone->IsAreaShown(), c.area);
        EXPECT_EQ(zone->TeamPreviewCamera()->GameObject().ActiveSelf(), c.team);
        EXPECT_EQ(zone->CharacterPreviewCamera()->GameObject().ActiveSelf(), c.character);
    }
}

TEST_F(PreviewServiceTest, SlotActivityShowsTheSelectedLookAndTheArrow) {
    service->Initialize();
    service->SetPreviewSlotsActivity(true);
    for (auto* slot : zone->PreviewContainers()) {
        EXPECT_TRUE(slot->IsActive());
        // Ring, RingSelected and Arrow are looked up by name in the shipped slot template and
        // dereferenced at once, so renaming one of them there breaks this test.
        EXPECT_FALSE(slot->Transform().Find("Ring")->GameObject().ActiveSelf());
        EXPECT_TRUE(slot->Transform().Find("RingSelected")->GameObject().ActiveSelf());
        EXPECT_TRUE(slot->Transform().Find("Arrow")->GameObject().ActiveSelf());
    }
    service->SetPreviewSlotsActivity(false);
    for (auto* slot : zone->PreviewContainers()) {
        EXPECT_TRUE(slot->Transform().Find("Ring")->GameObject().ActiveSelf());
        EXPECT_FALSE(slot->Transform().Find("Arrow")->GameObject().ActiveSelf());
    }
}

TEST_F(PreviewServiceTest, TheSingleSlotSwapsModelsOnlyForAnotherCharacter) {
    service->Initialize();
    service->SetCharaterPreview(model::UnitData("Knight", 0, 0));
    auto* knight = zone->ActiveModel.Get();
    ASSERT_NE(knight, nullptr);
    EXPECT_EQ(&knight->Transform().Parent()->GameObject(), &zone->CharacterRoot()->GameObject());

    // The same id at another level: the model stays, but the slot must take the new data, so its
    // level reads 1.
    service->SetCharaterPreview(model::UnitData("Knight", 1, 0));
    EXPECT_EQ(zone->ActiveModel.Get(), knight);
    EXPECT_EQ(zone->PreviewContainer()->UnitData()->Level(), 1);

    service->SetCharaterPreview(model::UnitData("Druid", 0, 0));
    EXPECT_NE(zone->ActiveModel.Get(), knight);
    // The replaced model goes inactive.
    EXPECT_FALSE(knight->ActiveSelf());
    EXPECT_EQ(zone->ActiveId, "Druid");
}

TEST_F(PreviewServiceTest, EffectsPlayOnlyForTheCharacterShownAndAnUnknownTypeIsAnError) {
    service->Initialize();
    service->SetCharaterPreview(model::UnitData("Knight", 0, 0));
    auto* slot = zone->PreviewContainer();

    service->ShowCharacterEffect(model::UnitData("Knight", 0, 0), CharacterInfoTabType::Level);
    service->ShowCharacterEffect(model::UnitData("Knight", 0, 0), CharacterInfoTabType::Tier);
    // Knight is on show, so this call for Druid must not raise the tier count.
    service->ShowCharacterEffect(model::UnitData("Druid", 0, 0), CharacterInfoTabType::Tier);
    EXPECT_EQ(slot->LevelUpCount(), 1);
    EXPECT_EQ(slot->TierUpCount(), 1);

    // The cast makes a value that is neither Level nor Tier. The call must throw before it plays
    // anything, so the counts still add up to 1 + 1 = 2.
    EXPECT_THROW(service->ShowCharacterEffect(model::UnitData("Knight", 0, 0), static_cast<CharacterInfoTabType>(2)),
                 std::invalid_argument);
    EXPECT_EQ(slot->LevelUpCount() + slot->TierUpCount(), 2);
}

TEST_F(PreviewServiceTest, WithoutAZoneEveryCallDoesNothing) {
    // Zone, instantiator and pool are all null, so each call below has to return before it touches
    // them. Apart from the last line, the test passes simply by not crashing.
    PreviewService bare(roster, nullptr, nullptr, nullptr, {}, bus);
    bare.Initialize();
    bare.SetTeamPreviewZone();
    bare.SetPreviewSlotsActivity(true);
    bare.SetCharaterPreview(model::UnitData("Knight", 0, 0));
    bare.ShowCharacterEffect(model::UnitData("Knight", 0, 0), CharacterInfoTabType::Level);
    EXPECT_EQ(bare.Zone(), nullptr);
}

}  // namespace
}  // namespace game::ui
