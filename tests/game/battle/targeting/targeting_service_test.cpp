/*
 * Checks how targets are picked from the opposite side, using plain structs in place of real units
 * and teams. The service template is instantiated with these fakes, so their liveness, position
 * and active list are what drive the result. The fixture hands it pointers to two teams of three,
 * and the tests change units and lists through those same objects between calls. The service
 * remembers the targets it has given out, so a test that wants a fresh answer calls Reset first.
 */
#include "game/battle/targeting/targeting_service.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game::battle {
namespace {

struct FakeUnit {
    std::string name;
    engine::scene::Vec3 position;
    bool alive = true;
    bool IsAlive() const { return alive; }
    engine::scene::Vec3 Position() const { return position; }
};

struct FakeTeam {
    std::vector<FakeUnit*> active;
    const std::vector<FakeUnit*>& ActiveUnits() const { return active; }
};

using Targeting = BasicTargetingService<FakeTeam, FakeUnit>;

std::vector<std::string> Names(const std::vector<FakeUnit*>& units) {
    std::vector<std::string> names;
    for (auto* u : units) names.push_back(u->name);
    return names;
}

// Three heroes on the left against up to three enemies on the right.
class TargetingServiceTest : public ::testing::Test {
protected:
    FakeUnit h0{"h0", {0, 0, 0}}, h1{"h1", {-1, 0, 2}}, h2{"h2", {-1, 0, -2}};
    FakeUnit e0{"e0", {5, 0, 0}}, e1{"e1", {4, 0, 2}}, e2{"e2", {6, 0, -2}};
    FakeTeam players{{&h0, &h1, &h2}};
    FakeTeam enemies{{&e0, &e1, &e2}};
    Targeting targeting;

    void SetUp() override {
        targeting.SetPlayerTeam(&players);
        targeting.SetEnemyTeam(&enemies);
    }
};

TEST_F(TargetingServiceTest, TargetsAreTheLivingOppositeUnitsNearestFirst) {
    struct Case {
        const char* what;
        FakeUnit* attacker;
        std::vector<FakeUnit*> dead;
        std::vector<std::string> targets;
    };
    // Order follows distance from the attacker. From h0 the squared distances are 20 to e1, 25 to
    // e0 and 40 to e2; from h2 they are 40 to e0, 41 to e1 and 49 to e2.
    const std::vector<Case> cases = {
        {"a hero, every enemy alive", &h0, {}, {"e1", "e0", "e2"}},
        {"a hero lower down", &h2, {}, {"e0", "e1", "e2"}},
        {"an enemy aims at the heroes", &e2, {}, {"h0", "h2", "h1"}},
        {"the dead are left out", &h0, {&e1}, {"e0", "e2"}},
        {"a dead hero is no target", &e0, {&h0, &h2}, {"h1"}},
        {"nobody left alive on the other side", &h1, {&e0, &e1, &e2}, {}},
    };
    for (const auto& c : cases) {
        // All cases share one fixture, so deaths and used targets would leak from one case into
        // the next without the revival here and the Reset below.
        for (auto* u : {&h0, &h1, &h2, &e0, &e1, &e2}) u->alive = true;
        for (auto* u : c.dead) u->alive = false;
        targeting.Reset();
        EXPECT_EQ(Names(targeting.GetOppositeUnitTargets(*c.attacker)), c.targets) << c.what;
    }
}

TEST_F(TargetingServiceTest, EqualDistancesKeepTeamOrder) {
    // From h0 at the origin c is at squared distance 4 while a and b tie at 10, so only team order
    // can put a before b.
    FakeUnit a{"a", {3, 0, 1}}, b{"b", {3, 0, -1}}, c{"c", {2, 0, 0}};
    FakeTeam row{{&a, &b, &c}};
    targeting.SetEnemyTeam(&row);
    EXPECT_EQ(Names(targeting.GetOppositeUnitTargets(h0)), (std::vector<std::string>{"c", "a", "b"}));
}

// Within one turn the used targets are remembered: once every living enemy has been handed out,
// the next attacker gets the full list again; a unit killed in between drops out.
TEST_F(TargetingServiceTest, AttackersOfOneTurnShareTheUsedTargets) {
    const auto first = targeting.GetOppositeTeamTargets({&h0, &h1});
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].first, &h0);
    EXPECT_EQ(Names(first[0].second), (std::vector<std::string>{"e1", "e0", "e2"}));
    EXPECT_EQ(Names(first[1].second), (std::vector<std::string>{"e1", "e0", "e2"}));

    FakeUnit e3{"e3", {9, 0, 0}};
    enemies.active.push_back(&e3);
    // The first three enemies are all used up, which makes the newcomer the one unused target
    // although it is the farthest away.
    EXPECT_EQ(Names(targeting.GetOppositeUnitTargets(h2)), (std::vector<std::string>{"e3"}));
    e3.alive = false;
    EXPECT_EQ(Names(targeting.GetOppositeUnitTargets(h2)), (std::vector<std::string>{"e0", "e1", "e2"}));
    targeting.Reset();
    EXPECT_TRUE(targeting.UsedTargets().empty());
}

TEST_F(TargetingServiceTest, OppositeTeamFollowsThePlayersActiveUnits) {
    EXPECT_EQ(targeting.GetOppositeTeam(&h1), &enemies);
    EXPECT_EQ(targeting.GetOppositeTeam(&e1), &players);
    // A hero that has left the active list counts as the enemy side's, as the rule reads.
    players.active.erase(players.active.begin());
    EXPECT_EQ(targeting.GetOppositeTeam(&h0), &players);

    Targeting alone;
    EXPECT_EQ(alone.GetOppositeTeam(&h0), nullptr);
    EXPECT_TRUE(alone.GetOppositeUnitTargets(h0).empty());
    alone.SetPlayerTeam(&players);
    // h1 is still active, so its opposite side is the enemy team, which was not set on this
    // service; the result is an empty list.
    EXPECT_TRUE(alone.GetOppositeUnitTargets(h1).empty());
}

}  // namespace
}  // namespace game::battle
