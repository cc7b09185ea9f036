// The attack kinds on one fixture: a caster and three targets a, b, c (1000 health each, no
// dodging, no critical hits unless a test scripts the rolls), a view spawner whose projectiles
// land when the test says so, and a scheduler driven in virtual time.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../combat_fakes.h"
#include "engine/random/random.h"
#include "engine/tasks/scheduler.h"
#include "game/combat/abilities/ability_entry.h"
#include "game/combat/attacks/complex_attack.h"
#include "game/combat/attacks/instant_attack.h"
#include "game/combat/attacks/multiple_attack.h"
#include "game/combat/attacks/range_attack.h"
#include "game/combat/attacks/serial_attack.h"

using namespace game::combat;
using namespace combat_test;
using engine::random::ScriptedRandom;

namespace {

// A projectile that flies only when told: Land() delivers its arrival.
class HeldProjectile final : public IPooledView {
public:
    std::string params;  // the template of the params it was given
    ProjectileData data;
    bool shot = false;
    void OnSpawned(IMemoryPool&) override {}
    void OnDespawned() override {}
    void Despawn() override {}
    void SetParams(const ProjectileParams& p) override { params = p.projectileView.name; }
    void Shoot(const ProjectileData& d) override {
        data = d;
        shot = true;
    }
    // Moves the callback out before calling it, so the arrival runs from a local and not from
    // data, which it may change. A projectile without a callback, such as one that was not shot,
    // does nothing.
    void Land() {
        auto callback = std::move(data.ReleaseCallback);
        if (callback) callback();
    }
};

class KindViews final : public IViewSpawner {
public:
    // Held by pointer, so a HeldProjectile reference taken by a test stays valid when a later shot
    // grows the vector.
    std::vector<std::unique_ptr<HeldProjectile>> projectiles;
    std::vector<std::string> effects;
    // The two overloads tell effects from projectiles. A spawn with a position counts as an
    // effect: only its name is kept and no view is returned. A spawn by template alone makes a
    // projectile.
    IPooledView* Spawn(const ViewTemplate& t, const Vec3&, const Quat&) override {
        effects.push_back(t.name);
        return nullptr;
    }
    IPooledView* Spawn(const ViewTemplate&) override { return projectiles.emplace_back(std::make_unique<HeldProjectile>()).get(); }
    void LandAll() {
        for (auto& p : projectiles) p->Land();
    }
};

// One physical damage stat and no stages. With the fixture's usual rolls the damage arrives
// unchanged, so 10 here is a hit of 10.
AbilityAssetValues Values(std::string name, float damage = 10) {
    AbilityAssetValues v;
    v.name = std::move(name);
    v.stats = {MakeStat(StatType::PhysicalDamage, damage)};
    return v;
}

std::vector<ProjectileCombo> Projectiles() {
    std::vector<ProjectileCombo> out(3);
    for (int i = 0; i < 3; ++i) {
        // Numbered from 1 like the combo value, so arrow_2 is the template for combo 2.
        out[i].projectileParams.projectileView.name = "projectiles/arrow_" + std::to_string(i + 1);
        out[i].projectileParams.duration = 0.5f;
    }
    return out;
}

struct Hit {
    std::string target;
    float amount;
    bool operator==(const Hit&) const = default;
};
void PrintTo(const Hit& h, std::ostream* os) { *os << h.target << ":" << h.amount; }

struct Fixture {
    Fixture() : caster(rolls), a(rolls), b(rolls), c(rolls), entry(views) {
        // Float rolls that no test scripts come out as 100, too high for a dodge or a critical hit
        // to succeed.
        rolls.SetFallback(100, 0);
        for (FakeUnit* u : {&a, &b, &c}) {
            // Health is set before the listener is added, so only later changes are recorded as
            // hits. A hit lowers health and its delta is negative; the sign is turned, so -10 is
            // stored as 10.
            u->stats.Initialize(StatModificationList{MakeStat(StatType::Health, 1000)});
            u->stats.AddStatPointChangeListener(StatType::Health, [this, u](StatEntity&, float delta) {
                hits.push_back({Name(u), -delta});
            });
        }
    }
    // Whatever is neither a nor b counts as c, which holds because only these three units get the
    // listener.
    std::string Name(const FakeUnit* u) const { return u == &a ? "a" : u == &b ? "b" : "c"; }
    // Builds the ability, hands it to the entry, then sets caster, targets, combo and callback,
    // and activates last, so that the ability starts with all of them in place. The local list
    // ends on return, so the reference relies on the entry keeping the ability. A test that
    // initializes the entry again should not use it afterwards.
    AbilityAbstract& Use(const AbilityAsset& asset, TargetList targets, int combo = 1) {
        AbilityList list{asset.GetAbility(entry, AbilityData{AbilityID::BaseAttack, 1})};
        entry.Initialize(list);
        entry.SetCaster(&caster);
        entry.SetTargets(std::move(targets));
        entry.SetComboValue(combo);
        entry.SetAbilityRealizedCallback([this] { ++realized; });
        entry.AbilityActivate(AbilityID::BaseAttack);
        return *list.front();
    }
    AbilityAbstract& Use(const AbilityAsset& asset) { return Use(asset, {&a, &b, &c}); }
    // Goes straight to the ability instead of through the entry's animation event, so no event
    // name has to be parsed.
    void Affect(AbilityAbstract& ability) { ability.HandleEvent({AbilityEventType::Affect, 0}); }
    // Game time moves on by `seconds`, one frame.
    void Advance(double seconds) {
        now += seconds;
        // One call is one frame and one pump, however long the step is. Time must be set before
        // the pump, or waits would be judged by the old time.
        scheduler.SetTimes(now, now, ++frame);
        scheduler.Pump();
    }
    std::vector<std::string> HitTargets() const {
        std::vector<std::string> out;
        for (const Hit& h : hits) out.push_back(h.target);
        return out;
    }

    // Members are built in the order written here. rolls has to come before the units and views
    // before entry, because they are handed to those constructors.
    ScriptedRandom rolls;  // the targets' effect rolls
    ScriptedRandom draws;  // the random kinds' target draws
    engine::tasks::Scheduler scheduler;
    double now = 0;
    std::uint64_t frame = 0;
    FakeUnit caster, a, b, c;
    KindViews views;
    AbilityEntry entry;
    std::vector<Hit> hits;
    int realized = 0;
};

using Strings = std::vector<std::string>;

TEST(MassInstantAttack, EachTargetRollsForItselfOnTheSharedList) {
    Fixture f;
    // Per target: the evasion roll, then one critical roll per damage type (physical first).
    // Only b's physical roll is under the 50% chance.
    for (int i = 0; i < 9; ++i) f.rolls.PushFloat(100);
    // a uses up the nine 100s above. b then draws 100 for evasion and 0 for its physical roll, and
    // the draws after that fall back to 100.
    f.rolls.PushFloat(100).PushFloat(0);
    AbilityAssetValues v = Values("wave");
    v.stats.push_back(MakeStat(StatType::CriticalChance, 50));
    v.stats.push_back(MakeStat(StatType::CriticalDamage, 1));
    auto asset = std::make_shared<MassInstantAttackAsset>(std::move(v));
    f.Affect(f.Use(*asset));
    ASSERT_EQ(f.HitTargets(), (Strings{"a", "b", "c"}));
    EXPECT_EQ(f.hits[0].amount, f.hits[2].amount);
    EXPECT_GT(f.hits[1].amount, f.hits[0].amount) << "b's own roll was critical";
    // Nine draws per target, one for evasion and eight for critical hits, times three targets make
    // 27. Rolling once for the whole list would give 9. Completion is still reported once, not per
    // target.
    EXPECT_EQ(f.rolls.FloatDraws(), 27);
    EXPECT_EQ(f.realized, 1);
}

struct RangeCase {
    // The start of the name also picks the asset class in the test body, so renaming a row can
    // change what it tests.
    const char* name;
    // Counted from 1, so combo 2 flies the second projectile. Values outside 1 to 3 go to the
    // nearer end: 0 flies arrow_1 and 5 flies arrow_3.
    int combo;
    int draw;  // the random kind's draw
    Strings hits;
    // How many draws must be used up: 1 for the random kind and 0 for the others.
    int draws;
    const char* flown;  // the projectile template flown
};
void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }

class RangeKinds : public ::testing::TestWithParam<RangeCase> {};

TEST_P(RangeKinds, ShootAtAffectAndHitOnLanding) {
    const RangeCase& k = GetParam();
    Fixture f;
    // Pushed in every case. The kinds that do not draw must leave it alone, which the count at the
    // end checks.
    f.draws.PushInt(k.draw);
    std::shared_ptr<RangeAttackAsset> asset;
    const std::string kind = k.name;
    if (kind.starts_with("mass")) asset = std::make_shared<MassRangeAttackAsset>(Values("volley"), Projectiles());
    else if (kind.starts_with("random")) asset = std::make_shared<RandomRangeAttackAsset>(Values("stray"), Projectiles(), f.draws);
    else asset = std::make_shared<RangeAttackAsset>(Values("arrow"), Projectiles());

    AbilityAbstract& ability = f.Use(*asset, {&f.a, &f.b, &f.c}, k.combo);
    f.Affect(ability);
    // One projectile is shot even for mass_range; its single landing hits all three targets.
    ASSERT_EQ(f.views.projectiles.size(), 1u);
    HeldProjectile& p = *f.views.projectiles[0];
    EXPECT_EQ(p.params, k.flown);
    EXPECT_TRUE(p.shot);
    EXPECT_TRUE(f.hits.empty()) << "nothing is hit before the projectile lands";
    EXPECT_EQ(f.realized, 0);
    p.Land();
    EXPECT_EQ(f.HitTargets(), k.hits);
    EXPECT_EQ(f.realized, 1);
    EXPECT_FALSE(ability.IsActive);
    EXPECT_EQ(f.draws.IntDraws(), k.draws);
}

// The draw is an index from 0 into the targets, so the 1 in the random row hits b. The other rows
// keep the target order and differ in combo or kind.
INSTANTIATE_TEST_SUITE_P(
    AttackKinds, RangeKinds,
    ::testing::Values(RangeCase{"range", 1, 0, {"a"}, 0, "projectiles/arrow_1"},
                      RangeCase{"range_at_combo_2", 2, 0, {"a"}, 0, "projectiles/arrow_2"},
                      RangeCase{"range_past_the_list_flies_the_last", 5, 0, {"a"}, 0, "projectiles/arrow_3"},
                      RangeCase{"range_below_the_list_flies_the_first", 0, 0, {"a"}, 0, "projectiles/arrow_1"},
                      RangeCase{"mass_range", 3, 0, {"a", "b", "c"}, 0, "projectiles/arrow_3"},
                      RangeCase{"random_range", 1, 1, {"b"}, 1, "projectiles/arrow_1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RangeAttack, FliesFromTheFirstStagesCastPointToTheTargetsDefaultPoint) {
    Fixture f;
    AbilityAssetValues v = Values("arrow");
    // The stage has the shot leave from the caster's Weapon point. Its other point, Top, must not
    // become the destination: the flight still ends at the target's default point.
    v.implementationStages = {{AbilityAffectTargetType::Caster, AbilityAffectPointType::Weapon,
                               AbilityAffectPointType::Top, {}}};
    auto asset = std::make_shared<RandomRangeAttackAsset>(std::move(v), Projectiles(), f.draws);
    // Index 2 is c. Drawing something other than the first target shows that the flight is aimed
    // at the drawn one and not at the head of the list.
    f.draws.PushInt(2);
    f.Affect(f.Use(*asset));
    const ProjectileData& d = f.views.projectiles.at(0)->data;
    EXPECT_EQ(d.InitPosition, f.caster.GetCastPoint(AbilityAffectPointType::Weapon));
    EXPECT_EQ(d.FinalPosition, f.c.GetAffectPoint()) << "towards the drawn target";
}

TEST(RangeAttack, WithNoTargetFlies100ForwardHitsNobodyAndCompletes) {
    Fixture f;
    auto asset = std::make_shared<RangeAttackAsset>(Values("arrow"), Projectiles());
    // An empty target list is not refused. The projectile is aimed 100 units along Z from the cast
    // point, and its landing still reports completion, so the turn can end.
    f.Affect(f.Use(*asset, {}));
    const ProjectileData& d = f.views.projectiles.at(0)->data;
    EXPECT_EQ(d.InitPosition, f.caster.GetCastPoint());
    EXPECT_EQ(d.FinalPosition, f.caster.GetCastPoint() + Vec3(0, 0, 100));
    f.views.LandAll();
    EXPECT_TRUE(f.hits.empty());
    EXPECT_EQ(f.realized, 1);
}

// A template the pool cannot make: the hit lands at once, so the unit is not left waiting.
TEST(RangeAttack, AProjectileThatCannotBeSpawnedLandsAtOnce) {
    Fixture f;
    class NoViews final : public IViewSpawner {
    public:
        IPooledView* Spawn(const ViewTemplate&, const Vec3&, const Quat&) override { return nullptr; }
        IPooledView* Spawn(const ViewTemplate&) override { return nullptr; }
    } none;
    // A separate entry is needed because f.entry was built with the fixture's own views, which do
    // return projectiles.
    AbilityEntry entry(none);
    auto asset = std::make_shared<RangeAttackAsset>(Values("arrow"), Projectiles());
    entry.Initialize({asset->GetAbility(entry, AbilityData{AbilityID::BaseAttack, 1})});
    entry.SetCaster(&f.caster);
    entry.SetTargets({&f.b});
    entry.SetAbilityRealizedCallback([&] { ++f.realized; });
    entry.AbilityActivate(AbilityID::BaseAttack);
    // Sent by name through the entry this time, so parsing the event and passing it on to the
    // current ability are covered too. No Land call follows: the hit must have happened within
    // this event.
    entry.HandleAnimationEvent(0, "Affect");
    EXPECT_EQ(f.HitTargets(), (Strings{"b"}));
    EXPECT_EQ(f.realized, 1);
}

TEST(RangeAttack, BuildsItsEffectsAtArrivalWithTheMultipliersThen) {
    Fixture f;
    auto asset = std::make_shared<RangeAttackAsset>(Values("arrow", 10), Projectiles());
    f.Affect(f.Use(*asset));
    // Changed while the projectile is in the air. Damage 10 times 2 gives 20 at the landing;
    // effects built at the shot would still give 10.
    f.entry.SetMultiplier(2);
    f.views.LandAll();
    ASSERT_EQ(f.hits.size(), 1u);
    EXPECT_FLOAT_EQ(f.hits[0].amount, 20);
}

TEST(RangeAttack, VisualizeShowsTheTargetSideAtTheFirstTargetsDefaultPoint) {
    Fixture f;
    AbilityAssetValues v = Values("arrow");
    v.implementationStages = {{AbilityAffectTargetType::Target, AbilityAffectPointType::Weapon,
                               AbilityAffectPointType::Top, {"vfx/hit"}}};
    auto asset = std::make_shared<RangeAttackAsset>(std::move(v), Projectiles());
    // Visualize alone must spawn the effect of the target-side stage, without waiting for an
    // Affect or a landing.
    f.Use(*asset).HandleEvent({AbilityEventType::Visualize, 0});
    EXPECT_EQ(f.views.effects, (Strings{"vfx/hit"}));
}

// A landing can outlive what it was shot for.
TEST(RangeAttack, APooledTargetTakesNoHitAndTheAbilityStillCompletes) {
    Fixture f;
    auto asset = std::make_shared<MassRangeAttackAsset>(Values("volley"), Projectiles());
    f.Affect(f.Use(*asset));
    // b leaves while the shared projectile is in flight. The landing has to skip b, go on to c and
    // still report completion once.
    f.b.GoBackToPool();
    f.views.LandAll();
    EXPECT_EQ(f.HitTargets(), (Strings{"a", "c"}));
    EXPECT_EQ(f.realized, 1);
}

TEST(RangeAttack, ALandingForACasterSetUpAgainIsDropped) {
    Fixture f;
    auto asset = std::make_shared<RangeAttackAsset>(Values("arrow"), Projectiles());
    f.Affect(f.Use(*asset));
    int realizedNow = 0;
    // The unit went back to its pool and came out as someone else, with another ability.
    auto other = std::make_shared<InstantAttackAsset>(Values("strike"));
    AbilityList list{other->GetAbility(f.entry, AbilityData{AbilityID::BaseAttack, 1})};
    // Setting the entry up again must cut the old projectile off. If its landing still counted, it
    // would hit a or complete the new ability before that ability had any Affect of its own.
    f.entry.Initialize(list);
    f.entry.SetTargets({&f.a});
    f.entry.SetAbilityRealizedCallback([&] { ++realizedNow; });
    f.entry.AbilityActivate(AbilityID::BaseAttack);
    f.views.LandAll();
    EXPECT_TRUE(f.hits.empty());
    EXPECT_EQ(realizedNow, 0);
    EXPECT_EQ(f.entry.CurrentAbility(), list.front().get()) << "the new life's ability is untouched";
}

TEST(SerialAttack, ThreeAffectsHitThreeTimesAndCompleteAtTheThird) {
    Fixture f;
    auto sub = std::make_shared<InstantAttackAsset>(Values("strike"));
    auto asset = std::make_shared<SerialAttackAsset>(Values("flurry"), sub, 3);
    AbilityAbstract& ability = f.Use(*asset);
    for (int i = 1; i <= 3; ++i) {
        // Checked before each Affect, so completing at the first or second hit would fail here.
        EXPECT_EQ(f.realized, 0) << "before Affect " << i;
        f.Affect(ability);
        EXPECT_EQ(f.hits.size(), static_cast<std::size_t>(i));
    }
    EXPECT_EQ(f.HitTargets(), (Strings{"a", "a", "a"}));
    EXPECT_EQ(f.realized, 1);
    EXPECT_FALSE(ability.IsActive);

    // Used again next turn: the count starts over.
    f.entry.SetAbilityRealizedCallback([&] { ++f.realized; });
    f.entry.AbilityActivate(AbilityID::BaseAttack);
    // Three more Affects bring the total from 1 to 2. A count carried over from the first use
    // would make the ability complete at the wrong event.
    for (int i = 0; i < 3; ++i) f.Affect(ability);
    EXPECT_EQ(f.realized, 2);
}

TEST(SerialAttack, WithARangeSubShootsAtEachAffectAndCompletesAtTheLastLanding) {
    Fixture f;
    auto sub = std::make_shared<RangeAttackAsset>(Values("arrow"), Projectiles());
    auto asset = std::make_shared<SerialAttackAsset>(Values("salvo"), sub, 2);
    AbilityAbstract& ability = f.Use(*asset);
    f.Affect(ability);
    f.Affect(ability);
    ASSERT_EQ(f.views.projectiles.size(), 2u);
    // Both Affects are used up by now, but the second arrow is still flying and holds completion
    // back. Counting events alone would report it too early.
    f.views.projectiles[0]->Land();
    EXPECT_EQ(f.realized, 0);
    f.views.projectiles[1]->Land();
    EXPECT_EQ(f.realized, 1);
    EXPECT_EQ(f.HitTargets(), (Strings{"a", "a"}));
}

TEST(MultipleAttack, HitsABCAtTheDelayAndIsRealizedRightAfterA) {
    Fixture f;
    auto sub = std::make_shared<InstantAttackAsset>(Values("strike"));
    // With a delay of 0.5, a is hit at once, b at 0.5 and c at 1.0. The step to 0.4 below shows
    // that b's round does not come early, and the next 0.1 reaches it.
    auto asset = std::make_shared<MultipleAttackAsset>(Values("chain"), sub, 0.5f, f.scheduler);
    AbilityAbstract& ability = f.Use(*asset);
    f.Affect(ability);
    EXPECT_EQ(f.HitTargets(), (Strings{"a"}));
    EXPECT_EQ(f.realized, 1) << "the owner is told right after A";
    f.Advance(0.4);
    EXPECT_EQ(f.HitTargets(), (Strings{"a"}));
    f.Advance(0.1);
    EXPECT_EQ(f.HitTargets(), (Strings{"a", "b"}));
    f.Advance(0.5);
    EXPECT_EQ(f.HitTargets(), (Strings{"a", "b", "c"}));
    // Steps well past the last round show that the targets are not gone through again, and that no
    // wait stays behind in the scheduler.
    f.Advance(0.5);
    f.Advance(5);
    EXPECT_EQ(f.HitTargets(), (Strings{"a", "b", "c"})) << "one round per target";
    EXPECT_EQ(f.realized, 1) << "later rounds are ignored by the owner";
    EXPECT_EQ(f.scheduler.PendingWaits(), 0u);
}

TEST(MultipleAttack, WithProjectilesIsRealizedAtTheLandingThatLeavesNoneInFlight) {
    Fixture f;
    auto sub = std::make_shared<RangeAttackAsset>(Values("arrow"), Projectiles());
    auto asset = std::make_shared<MultipleAttackAsset>(Values("rain"), sub, 0.2f, f.scheduler);
    AbilityAbstract& ability = f.Use(*asset);
    f.Affect(ability);
    // 0.25 is past b's round at 0.2 but before c's, so exactly two projectiles are in the air.
    // When a's lands, b's is left; when b's lands none is, and that completes the ability although
    // c has not been shot at yet.
    f.Advance(0.25);
    ASSERT_EQ(f.views.projectiles.size(), 2u);
    EXPECT_EQ(f.views.projectiles[1]->data.FinalPosition, f.b.GetAffectPoint());
    f.views.projectiles[0]->Land();
    EXPECT_EQ(f.realized, 0) << "b's projectile is still in flight";
    f.views.projectiles[1]->Land();
    EXPECT_EQ(f.realized, 1);
    EXPECT_EQ(f.HitTargets(), (Strings{"a", "b"}));
}

// The hit loop can outlive the targets it was started with.
TEST(MultipleAttack, APooledTargetTakesNoHitInItsRound) {
    Fixture f;
    auto sub = std::make_shared<InstantAttackAsset>(Values("strike"));
    auto asset = std::make_shared<MultipleAttackAsset>(Values("chain"), sub, 0.5f, f.scheduler);
    f.Affect(f.Use(*asset));
    // b still uses up its round at 0.5 without being hit, and the loop goes on to c at 1.0 instead
    // of ending at the pooled target.
    f.b.GoBackToPool();
    f.Advance(0.5);
    f.Advance(0.5);
    EXPECT_EQ(f.HitTargets(), (Strings{"a", "c"}));
}

TEST(MultipleAttack, StopsItsRoundsWhenTheCasterIsSetUpAgain) {
    Fixture f;
    auto sub = std::make_shared<InstantAttackAsset>(Values("strike"));
    auto asset = std::make_shared<MultipleAttackAsset>(Values("chain"), sub, 0.5f, f.scheduler);
    f.Affect(f.Use(*asset));
    // Even an empty list counts as a new setup. The round for b is due at 0.5; it must neither hit
    // nor start another wait.
    f.entry.Initialize({});
    f.Advance(0.5);
    f.Advance(0.5);
    EXPECT_EQ(f.HitTargets(), (Strings{"a"}));
    EXPECT_EQ(f.scheduler.PendingWaits(), 0u);
}

// How many Affect events a unit's clip must carry for each kind to hit and end, and whether one
// more would make it act again, as check-content counts them.
TEST(AttackKinds, TheAffectEventsEachKindNeedsFromItsClip) {
    // Only needed to construct the multiple attacks. The assets are asked for their numbers and no
    // ability is run, so it is never pumped.
    engine::tasks::Scheduler scheduler;
    const AbilityAssetPtr strike = std::make_shared<InstantAttackAsset>(Values("strike"));
    const AbilityAssetPtr twice = std::make_shared<SerialAttackAsset>(Values("twice"), strike, 2);
    const AbilityAssetPtr arrow = std::make_shared<RangeAttackAsset>(Values("arrow"), Projectiles());
    const struct {
        const char* name;
        AbilityAssetPtr asset;
        // A serial multiplies its length by what its sub needs: 2 of a serial 2 gives 4. A
        // multiple needs 1 even over a serial. In a complex, the next sub starts on the same
        // Affect that ends the one before, so each join saves one event: serial 2 with Y needs 2 +
        // 1 - 1 = 2, and X with Y needs 1.
        int needed;
        // True in exactly the rows that have a range attack in them, alone or as a sub ability.
        bool actsAgain;
    } cases[] = {
        {"instant", strike, 1, false},
        {"range", arrow, 1, true},
        {"mass range", std::make_shared<MassRangeAttackAsset>(Values("volley"), Projectiles()), 1, true},
        {"serial 3", std::make_shared<SerialAttackAsset>(Values("s"), strike, 3), 3, false},
        {"serial 2 of serial 2", std::make_shared<SerialAttackAsset>(Values("s"), twice, 2), 4, false},
        {"serial of a range", std::make_shared<SerialAttackAsset>(Values("s"), arrow, 3), 3, true},
        {"multiple of a serial", std::make_shared<MultipleAttackAsset>(Values("m"), twice, 0.1f, scheduler), 1, false},
        {"multiple of a range", std::make_shared<MultipleAttackAsset>(Values("m"), arrow, 0.1f, scheduler), 1, true},
        {"complex [X, Y]",
         std::make_shared<ComplexAttackAsset>(Values("c"), std::vector<AbilityAssetPtr>{strike, strike}), 1, false},
        {"complex [serial 2, Y]",
         std::make_shared<ComplexAttackAsset>(Values("c"), std::vector<AbilityAssetPtr>{twice, strike}), 2, false},
        {"complex [X, serial 2]",
         std::make_shared<ComplexAttackAsset>(Values("c"), std::vector<AbilityAssetPtr>{strike, twice}), 2, false},
        {"complex [X, range]",
         std::make_shared<ComplexAttackAsset>(Values("c"), std::vector<AbilityAssetPtr>{strike, arrow}), 1, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.asset->AffectEventsNeeded(), c.needed) << c.name;
        EXPECT_EQ(c.asset->ActsAgainOnExtraAffects(), c.actsAgain) << c.name;
    }
}

TEST(ComplexAttack, AppliesXAtAffectThenYAtOnceThenCompletes) {
    Fixture f;
    auto x = std::make_shared<InstantAttackAsset>(Values("x", 10));
    auto y = std::make_shared<MassInstantAttackAsset>(Values("y", 20));
    auto asset = std::make_shared<ComplexAttackAsset>(Values("combo"), std::vector<AbilityAssetPtr>{x, y});
    AbilityAbstract& ability = f.Use(*asset);
    EXPECT_TRUE(f.hits.empty());
    // One event does both: x hits a for 10, then y hits a, b and c for 20 within the same call.
    // The order of the list below is part of the check.
    f.Affect(ability);
    const std::vector<Hit> expected{{"a", 10}, {"a", 20}, {"b", 20}, {"c", 20}};
    EXPECT_EQ(f.hits, expected);
    EXPECT_EQ(f.realized, 1);
    EXPECT_FALSE(ability.IsActive);
}

TEST(ComplexAttack, VisualizeGoesToTheFirstSubAbility) {
    Fixture f;
    AbilityAssetValues xv = Values("x");
    xv.implementationStages = {{AbilityAffectTargetType::Target, AbilityAffectPointType::Default,
                                AbilityAffectPointType::Top, {"vfx/x"}}};
    AbilityAssetValues yv = Values("y");
    yv.implementationStages = {{AbilityAffectTargetType::Target, AbilityAffectPointType::Default,
                                AbilityAffectPointType::Top, {"vfx/y"}}};
    auto x = std::make_shared<InstantAttackAsset>(std::move(xv));
    auto y = std::make_shared<InstantAttackAsset>(std::move(yv));
    // Both sub abilities carry an effect, so passing Visualize on to each of them would show up as
    // a second name, vfx/y.
    auto asset = std::make_shared<ComplexAttackAsset>(Values("combo"), std::vector<AbilityAssetPtr>{x, y});
    f.Use(*asset).HandleEvent({AbilityEventType::Visualize, 0});
    EXPECT_EQ(f.views.effects, (Strings{"vfx/x"}));
}

TEST(ComplexAttack, NestedCompositesSeeTheOwnersComboAndTargets) {
    Fixture f;
    auto arrow = std::make_shared<RangeAttackAsset>(Values("arrow"), Projectiles());
    // Three levels deep: a complex holds a serial, which holds a range attack. Combo 3 and target
    // c are set on the entry alone and must reach the innermost one, which then flies arrow_3. Its
    // landing completes the serial of length 1 and the complex, and the owner is told once.
    auto serial = std::make_shared<SerialAttackAsset>(Values("pair"), arrow, 1);
    auto asset = std::make_shared<ComplexAttackAsset>(Values("combo"), std::vector<AbilityAssetPtr>{serial});
    f.Affect(f.Use(*asset, {&f.c}, 3));
    ASSERT_EQ(f.views.projectiles.size(), 1u);
    EXPECT_EQ(f.views.projectiles[0]->params, "projectiles/arrow_3");
    f.views.LandAll();
    EXPECT_EQ(f.HitTargets(), (Strings{"c"}));
    EXPECT_EQ(f.realized, 1);
}

TEST(CompositeAttackAsset, UsedBeforeItsNamesAreResolvedThrows) {
    Fixture f;
    // This constructor takes the name and pointer of the sub ability instead of the asset, which
    // is the state of a definition that was read but not yet linked. GetAbility has to throw then,
    // because there is no sub ability to build.
    auto asset = std::make_shared<SerialAttackAsset>(Values("flurry"), AbilityReference{"strike", "/abilityAsset"}, 2);
    EXPECT_THROW(asset->GetAbility(f.entry, AbilityData{}), std::logic_error);
}

}  // namespace
