/*
 * Exercises a team of units through its life: spawn on a formation, death and revival, restore,
 * move, a joint attack and disposal. The tests build a team with MakeTeam, take a formation from
 * formationService and join the two with SpawnTeam, which has to come before the rest because it
 * fills Units(), ActiveUnits() and the tracking point. Long-running calls are coroutines: a test
 * hands them to loop.Tasks().Run, checks what happened at once, then advances virtual time and
 * checks the end. Units() keeps the dead as well, while ActiveUnits() holds the living.
 */
#include "game/battle/team/unit_team.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/log.h"
#include "team_fixture.h"

namespace test_team {
namespace {

using game::battle::UnitState;

// UnitsField is a plain base with no ::testing::Test in it. That lets the same field serve TEST_F
// here and the parameterized suite below, which brings its own Test base.
struct TeamOnField : UnitsField, ::testing::Test {};

// How many units stand after a spawn: one per record while there are points, none for a record
// without a definition.
struct SpawnCase {
    const char* name;
    std::vector<std::string> ids;
    const char* formation;
    // Indices into the formation, paired by position with Units(): Units()[i] has to stand on
    // point points[i]. Its size is also the expected number of units.
    std::vector<std::size_t> points;  // where each spawned unit stands
    bool logged;
};
// googletest picks this up for its messages, so a failing case is shown by its name and not as a
// dump of bytes.
void PrintTo(const SpawnCase& c, std::ostream* os) { *os << c.name; }
class TeamSpawns : public UnitsField, public ::testing::TestWithParam<SpawnCase> {};

TEST_P(TeamSpawns, OneUnitPerRecordWhileThereArePoints) {
    const SpawnCase& c = GetParam();
    // Has to exist before SpawnTeam runs, since the error to be checked is logged during the
    // spawn.
    engine::log::Capture log;
    auto team = MakeTeam(c.ids);
    auto formation = formationService.CreateFormation(std::string(c.formation), Vec3{10, 0, 0}, Quat::Identity());
    team->SpawnTeam(formation);
    // An ASSERT, because the loop below indexes Units() by the size of points and a shorter list
    // would be read past its end.
    ASSERT_EQ(team->Units().size(), c.points.size());
    EXPECT_EQ(team->ActiveUnits(), team->Units());
    EXPECT_EQ(log.Contains(engine::log::Level::Error, "Formation points less units"), c.logged);
    for (std::size_t i = 0; i < c.points.size(); ++i)
        EXPECT_EQ(team->Units()[i]->Transform().Position(), formation->PointPosition(c.points[i]));
    EXPECT_EQ(team->UnitsCount(), c.points.size()) << "the slot machine sees the same units";
    ASSERT_NE(team->TrackingPoint(), nullptr);
    EXPECT_EQ(team->TrackingPoint()->Transform().Position(), formation->TrackingPoint());
}

// With five records on four points the last Wolf finds no point: four units stand and the error is
// logged. An unknown record still uses up its point: Ghost is the second of three, so point 1
// stays empty, Wolf stands on point 2, and the error about points is not logged.
INSTANTIATE_TEST_SUITE_P(
    UnitTeam, TeamSpawns,
    ::testing::Values(SpawnCase{"FiveRecordsOnFourPoints", {"Knight", "Knight", "Slime", "Slime", "Wolf"}, "Four", {0, 1, 2, 3}, true},
                      SpawnCase{"ThreeOnFour", {"Knight", "Slime", "Wolf"}, "Four", {0, 1, 2}, false},
                      SpawnCase{"AnUnknownRecordIsSkipped", {"Knight", "Ghost", "Wolf"}, "", {0, 2}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TeamOnField, DeathAndRevivalKeepTheActiveUnitsAndIndicesAreByUnits) {
    auto team = MakeTeam({"Knight", "Slime", "Wolf"});
    team->SpawnTeam(formationService.CreateDefaultFormation({}, Quat::Identity()));
    UnitView& second = *team->Units()[1];
    EXPECT_EQ(team->GetUnitIndex(&second), 1);
    EXPECT_EQ(team->GetUnitIndex(nullptr), -1);

    int dead = 0;
    // The returned connection is kept so that the test can drop it later; one Add on the team
    // hears the deaths of its units.
    auto heard = team->OnUnitDie.Add([&](UnitView&) { ++dead; });
    second.Stats().DecreasePoints(combat::StatType::Health, 1000);
    EXPECT_EQ(dead, 1);
    EXPECT_EQ(team->ActiveUnits().size(), 2u);
    EXPECT_TRUE(team->IsAlive());
    team->RestoreUnit(second);
    EXPECT_EQ(second.Stats().GetStatPoints(combat::StatType::Health), 100.0f);
    // Slime was the second of three and comes back as the last. The order of ActiveUnits()
    // therefore drifts away from that of Units(), and an index into one list must not be used on
    // the other.
    EXPECT_EQ(team->ActiveUnits().back(), &second) << "revived, back among the active units";

    // Knight's death after the reset must leave the counter at 1, which shows that the connection
    // was released on the other units too and not just on the one that had died.
    heard.Reset();
    team->Units()[0]->Stats().DecreasePoints(combat::StatType::Health, 1000);
    EXPECT_EQ(dead, 1) << "the handler left every unit with its connection";
}

TEST_F(TeamOnField, RestoreBringsEveryUnitBackToItsPointAtFullHealthAndEndsWhenTheyAreIdle) {
    auto team = MakeTeam({"Knight", "Slime", "Wolf"});
    auto formation = formationService.CreateDefaultFormation({}, Quat::Identity());
    team->SpawnTeam(formation);
    UnitView& hurt = *team->Units()[0];
    UnitView& dead = *team->Units()[2];
    // Two kinds of damage to undo: Knight is alive with 70 of 100 points but away from its place,
    // and Wolf is dead and out of the active list.
    hurt.Stats().DecreasePoints(combat::StatType::Health, 30);
    hurt.Transform().SetPosition({5, 0, 0});
    dead.Stats().DecreasePoints(combat::StatType::Health, 1000);
    ASSERT_EQ(team->ActiveUnits().size(), 2u);

    bool done = false;
    // A coroutine lambda reads its captures through the closure object, so the closure is a named
    // local that outlives the suspended task. A temporary would be gone at the first suspension.
    auto restore = [&]() -> engine::tasks::Task<void> {
        co_await team->RestoreTeam();
        done = true;
    };
    loop.Tasks().Run(restore());
    // No frame has run yet: healing, placing and the start of the revival happen before
    // RestoreTeam first suspends. What it then waits for is the revived unit's way back to Idle.
    EXPECT_EQ(hurt.Stats().GetStatPoints(combat::StatType::Health), 100.0f);
    EXPECT_EQ(hurt.Transform().Position(), formation->PointPosition(0));
    EXPECT_EQ(dead.CurrentState(), UnitState::Revive);
    EXPECT_EQ(team->ActiveUnits().size(), 3u);
    Seconds(0.5);
    EXPECT_FALSE(done) << "the revived unit is still landing";
    EXPECT_TRUE(loop.RunUntil([&] { return done; }, 600));
    EXPECT_EQ(dead.CurrentState(), UnitState::Idle);
}

TEST_F(TeamOnField, MoveWalksTheLivingAndGlidesTheTrackingPointInMoveTime) {
    auto team = MakeTeam({"Knight", "Slime", "Wolf"});
    team->SpawnTeam(formationService.CreateDefaultFormation({}, Quat::Identity()));
    UnitView& dead = *team->Units()[1];
    // Taken while the unit still stands, as the value to compare with after the team has left.
    const Vec3 deadAt = dead.Transform().Position();
    dead.Stats().DecreasePoints(combat::StatType::Health, 1000);
    const Vec3 from = team->TrackingPoint()->Transform().Position();

    bool done = false;
    auto move = [&]() -> engine::tasks::Task<void> {
        co_await team->MoveTeam({10, 0, 0}, Quat::Identity(), 2.0f);
        done = true;
    };
    loop.Tasks().Run(move());
    // The follow point lies at (-1, 1, 0) from the root. With the old root at the origin the glide
    // runs in x from -1 to 9, so it should be near 4 after one of its two seconds. At 5 units a
    // second the tolerance of 0.2 allows for 0.04 seconds of frame rounding.
    const Vec3 to{9, 1, 0};  // the new root plus the follow point
    Seconds(1.0);
    const Vec3 halfway = team->TrackingPoint()->Transform().Position();
    EXPECT_NEAR(halfway.x, (from.x + to.x) / 2, 0.2f);
    EXPECT_EQ(team->Units()[0]->CurrentState(), UnitState::Move);
    EXPECT_FALSE(done);
    // Brings the total to 2.1 seconds, just past the move time of 2. The positions are then
    // compared exactly, so the move has to finish on the target itself and not merely close to it.
    Seconds(1.1);
    EXPECT_TRUE(done);
    EXPECT_EQ(team->TrackingPoint()->Transform().Position(), to);
    EXPECT_EQ(team->Units()[0]->Transform().Position(), team->CurrentFormation()->PointPosition(0));
    EXPECT_EQ(dead.Transform().Position(), deadAt) << "the dead stay where they fell";
}

TEST_F(TeamOnField, UseAbilitiesStartsEveryActiveUnitAtOnceAndCallsBackWhenAllHaveEnded) {
    auto heroes = MakeTeam({"Knight", "Wolf"});
    heroes->SpawnTeam(formationService.CreateDefaultFormation({}, Quat::Identity()));
    auto enemies = MakeTeam({"Slime"});
    enemies->SpawnTeam(formationService.CreateDefaultFormation({6, 0, 0}, Quat::Identity()));
    UnitView* slime = enemies->Units()[0];
    // UseAbilities takes targets but no ability, so what each hero will use is set beforehand.
    for (UnitView* hero : heroes->Units()) hero->Abilities().SetNextAbility(combat::AbilityID::BaseAttack);
    int called = 0;
    UnitTeam::TeamTargets targets{{heroes->Units()[0], {slime}}, {heroes->Units()[1], {slime}}};
    loop.Tasks().Run(heroes->UseAbilities(targets, [&] { ++called; }));
    // Both heroes are in Ability with no frame run since the call, so they act side by side and
    // not in turn.
    EXPECT_EQ(heroes->Units()[0]->CurrentState(), UnitState::Ability);
    EXPECT_EQ(heroes->Units()[1]->CurrentState(), UnitState::Ability);
    // One callback for the whole team: the count stops at 1 although two units have acted.
    EXPECT_TRUE(loop.RunUntil([&] { return called == 1; }, 1200));
    EXPECT_LT(slime->Stats().GetStatPoints(combat::StatType::Health), 100.0f);

    // Only the given units act; one without targets, or no longer active, ends at once.
    heroes->Units()[1]->Stats().DecreasePoints(combat::StatType::Health, 1000);
    loop.Tasks().Run(heroes->UseAbilities({heroes->Units()[1]}, targets, [&] { ++called; }));
    loop.Tasks().Run(heroes->UseAbilities({heroes->Units()[0]}, {}, [&] { ++called; }));
    // One call from the first attack and one from each of the last two, which end inside Run
    // without a frame. The first of those names a dead unit that has targets, the second a living
    // unit that has none.
    EXPECT_EQ(called, 3);
}

TEST_F(TeamOnField, DisposeGivesBackUnitsFormationAndTrackingPoint) {
    auto team = MakeTeam({"Knight", "Slime"});
    auto formation = formationService.CreateDefaultFormation({}, Quat::Identity());
    team->SpawnTeam(formation);
    // Counted after the spawn, so that what the spawn added to the scene is included.
    const std::size_t roots = world.ActiveScene().RootCount();
    team->Dispose();
    // A second Dispose must change nothing; the checks below hold after both calls.
    team->Dispose();
    loop.RunFrames(1);
    EXPECT_TRUE(formation->Disposed());
    EXPECT_TRUE(team->Units().empty());
    EXPECT_EQ(team->TrackingPoint(), nullptr);
    // Exactly one root fewer for a team of two units and a tracking point: units go back to their
    // pools, and their number must not show in this count.
    EXPECT_EQ(world.ActiveScene().RootCount(), roots - 1);
}

}  // namespace
}  // namespace test_team
