/*
 * Checks what one EffectDamage does to a target's health when applied through a real EffectsEntry
 * with scripted random draws. An application takes nine float draws: one for evasion, then one
 * critical roll for each of eight element pairs in a fixed order. Each element's amount is scaled
 * by the critical factor, by the target's resistances and by the target's global damage, and a
 * result other than zero changes health in a step of its own. The tests read those steps from
 * change events and the outcome from the final points.
 */
#include "game/combat/effects/effect_damage.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/log/log.h"
#include "engine/random/random.h"
#include "game/combat/effects/effects_entry.h"
#include "game/combat/stats/stats_entry.h"

using namespace game::combat;
using engine::random::ScriptedRandom;

namespace {

const StatType H = StatType::Health;

struct Target {
    // The modifications are the target's own, such as resistances or evasion; 1000 health is added
    // to them for every target.
    explicit Target(ScriptedRandom& random, StatModificationList mods = {}) : effects(random) {
        mods.push_back(MakeStat(H, 1000));
        stats.Initialize(mods);
        effects.Initialize(stats);
        // Added after Initialize, so setting up the starting health leaves no event. It captures
        // this, so a Target must not move.
        stats.AddStatPointChangeListener(H, [this](StatEntity&, float v) { healthEvents.push_back(v); });
    }
    StatsEntry stats;
    EffectsEntry effects;
    std::vector<float> healthEvents;
};

EffectList Damage(StatModificationList mods) { return {std::make_shared<EffectDamage>(std::move(mods))}; }

// No evasion, no critical hit: every draw is 100 (the default chance of 1 never reaches it).
void ScriptNoLuck(ScriptedRandom& r, int draws = 9) {
    // Nine draws cover one application. A test that scripts the first draws itself asks for the
    // rest: 8 after the evasion draw, 7 after evasion and the physical roll.
    for (int i = 0; i < draws; ++i) r.PushFloat(100);
}

}  // namespace

TEST(EffectDamage, EachElementIsItsOwnDecreaseInTableOrder) {
    ScriptedRandom random;
    ScriptNoLuck(random);
    Target t(random);
    // The modifications are given out of order on purpose; the events follow the table, and 1000 -
    // 10 - 20 - 30 leaves 940.
    t.effects.ApplyEffects(Damage({MakeStat(StatType::DarknessDamage, 30), MakeStat(StatType::PhysicalDamage, 10),
                                   MakeStat(StatType::FireDamage, 20)}));
    EXPECT_EQ(t.healthEvents, (std::vector<float>{-10, -20, -30}));
    EXPECT_EQ(t.stats.GetStatPoints(H), 940.0f);
    EXPECT_EQ(random.FloatDraws(), 9);
}

TEST(EffectDamage, AllEightPairsInOrder) {
    ScriptedRandom random;
    ScriptNoLuck(random);
    Target t(random);
    // Each amount is the element's place in the table, so the events must count from 1 to 8:
    // physical, earth, fire, water, wind, lightning, acid, darkness.
    t.effects.ApplyEffects(Damage({MakeStat(StatType::AcidDamage, 7), MakeStat(StatType::DarknessDamage, 8),
                                   MakeStat(StatType::LightningDamage, 6), MakeStat(StatType::WindDamage, 5),
                                   MakeStat(StatType::WaterDamage, 4), MakeStat(StatType::FireDamage, 3),
                                   MakeStat(StatType::EarthDamage, 2), MakeStat(StatType::PhysicalDamage, 1)}));
    EXPECT_EQ(t.healthEvents, (std::vector<float>{-1, -2, -3, -4, -5, -6, -7, -8}));
}

TEST(EffectDamage, ResistanceOneHalfHalvesItsElement) {
    ScriptedRandom random;
    ScriptNoLuck(random);
    // The factor is 1 - 0.5, so 10 physical becomes 5, while fire has no resistance and stays 10.
    Target t(random, {MakeStat(StatType::PhysicalResistance, 0.5f)});
    t.effects.ApplyEffects(Damage({MakeStat(StatType::PhysicalDamage, 10), MakeStat(StatType::FireDamage, 10)}));
    EXPECT_EQ(t.healthEvents, (std::vector<float>{-5, -10}));
}

TEST(EffectDamage, ResistanceOneBlocksItsElementWithNoEvent) {
    ScriptedRandom random;
    ScriptNoLuck(random);
    // The factor is 1 - 1 = 0, and a change of zero raises no event, so only the acid step is
    // seen.
    Target t(random, {MakeStat(StatType::FireResistance, 1)});
    t.effects.ApplyEffects(Damage({MakeStat(StatType::FireDamage, 10), MakeStat(StatType::AcidDamage, 1)}));
    EXPECT_EQ(t.healthEvents, (std::vector<float>{-1}));
}

TEST(EffectDamage, ADrawEqualToTheChanceIsACriticalHit) {
    // Both modifications add to a base of 1: the chance is 1 + 49 = 50 and the factor 1 + 1 = 2.
    const StatModificationList mods{MakeStat(StatType::PhysicalDamage, 10), MakeStat(StatType::CriticalChance, 49),
                                    MakeStat(StatType::CriticalDamage, 1)};  // chance 50, factor 2
    {
        ScriptedRandom random;
        // The first draw is for evasion and the second is the physical roll. 50 does not exceed
        // the chance of 50, so 10 becomes 20.
        random.PushFloat(100).PushFloat(50);
        ScriptNoLuck(random, 7);
        Target t(random);
        t.effects.ApplyEffects(Damage(mods));
        EXPECT_EQ(t.healthEvents, (std::vector<float>{-20}));
    }
    {
        ScriptedRandom random;
        // Just above the chance, so the hit stays at 10; together with the block before, this pins
        // the comparison as inclusive.
        random.PushFloat(100).PushFloat(50.0001f);
        ScriptNoLuck(random, 7);
        Target t(random);
        t.effects.ApplyEffects(Damage(mods));
        EXPECT_EQ(t.healthEvents, (std::vector<float>{-10}));
    }
}

// Without a critical-chance modification the chance is 1: draws up to 1 are critical and draws
// above are not, which only shows with a critical factor other than 1. Without a critical-damage
// modification the factor is 1.
TEST(EffectDamage, DefaultChanceIsOneAndDefaultCriticalFactorIsOne) {
    {
        ScriptedRandom random;
        // Physical then draws 0.5 and earth exactly 1, both within the chance of 1, so each is
        // doubled to 20.
        random.PushFloat(100);  // evasion
        // Pairs in table order: physical, earth, fire, water, wind, lightning, darkness, acid.
        for (float r : {0.5f, 1.0f, 100.f, 100.f, 100.f, 100.f, 1.01f, 100.f}) random.PushFloat(r);
        Target t(random);
        t.effects.ApplyEffects(Damage({MakeStat(StatType::PhysicalDamage, 10), MakeStat(StatType::EarthDamage, 10),
                                       MakeStat(StatType::DarknessDamage, 10), MakeStat(StatType::CriticalDamage, 1)}));
        EXPECT_EQ(t.healthEvents, (std::vector<float>{-20, -20, -10}));
    }
    {
        ScriptedRandom random;
        random.PushFloat(100).PushFloat(0);  // chance 100: certainly critical
        ScriptNoLuck(random, 7);
        Target t(random);
        // No critical damage is given, so even a certain critical hit multiplies by 1 and deals
        // 10.
        t.effects.ApplyEffects(Damage({MakeStat(StatType::PhysicalDamage, 10), MakeStat(StatType::CriticalChance, 99)}));
        EXPECT_EQ(t.healthEvents, (std::vector<float>{-10}));
    }
}

TEST(EffectDamage, OneCriticalRollPerPair) {
    ScriptedRandom random;
    random.PushFloat(100);
    // Earth, second in the table, and darkness, eighth, draw 0 and are critical: 10 * (1 + 2) =
    // 30. Physical draws 100 and stays at 10, so one element's roll does not carry over to the
    // others.
    for (float r : {100.f, 0.f, 100.f, 100.f, 100.f, 100.f, 100.f, 0.f}) random.PushFloat(r);
    Target t(random);
    t.effects.ApplyEffects(Damage({MakeStat(StatType::PhysicalDamage, 10), MakeStat(StatType::EarthDamage, 10),
                                   MakeStat(StatType::DarknessDamage, 10), MakeStat(StatType::CriticalDamage, 2)}));
    EXPECT_EQ(t.healthEvents, (std::vector<float>{-10, -30, -30}));
}

TEST(EffectDamage, AnEffectThatDealsNothingStillUsesNineDraws) {
    ScriptedRandom random;
    ScriptNoLuck(random);
    Target t(random);
    t.effects.ApplyEffects(Damage({MakeStat(StatType::Armor, 50), MakeStat(StatType::CriticalChance, 200)}));
    EXPECT_TRUE(t.healthEvents.empty());
    EXPECT_EQ(t.stats.GetStatPoints(H), 1000.0f);
    // The number of draws does not depend on the damage, so a scripted or seeded sequence stays
    // aligned for whatever is applied next.
    EXPECT_EQ(random.Draws(), 9);
}

TEST(EffectDamage, GlobalDamageIsReadFromTheTarget) {
    ScriptedRandom random;
    // Two applications of nine draws share this source.
    ScriptNoLuck(random, 18);
    Target plain(random);
    plain.effects.ApplyEffects(Damage({MakeStat(StatType::PhysicalDamage, 10), MakeStat(StatType::GlobalDamage, 5)}));
    EXPECT_EQ(plain.healthEvents, (std::vector<float>{-10}));  // the attacker's global damage counts for nothing

    // Global damage on the target adds to 1, so its factor is 1 + 1 = 2 and 10 becomes 20.
    Target boosted(random, {MakeStat(StatType::GlobalDamage, 1)});
    boosted.effects.ApplyEffects(Damage({MakeStat(StatType::PhysicalDamage, 10)}));
    EXPECT_EQ(boosted.healthEvents, (std::vector<float>{-20}));
}

TEST(EffectDamage, GlobalResistanceMultipliesEveryElement) {
    ScriptedRandom random;
    ScriptNoLuck(random);
    // The resistances multiply and are not summed: fire gives 10 * 0.5 * 0.5 = 2.5, where a sum
    // would have blocked it completely.
    Target t(random, {MakeStat(StatType::GlobalResistance, 0.5f), MakeStat(StatType::FireResistance, 0.5f)});
    t.effects.ApplyEffects(Damage({MakeStat(StatType::PhysicalDamage, 10), MakeStat(StatType::FireDamage, 10)}));
    EXPECT_EQ(t.healthEvents, (std::vector<float>{-5, -2.5f}));
}

TEST(EffectDamage, NegativeDamageHealsPastTheMaximum) {
    ScriptedRandom random;
    ScriptNoLuck(random);
    Target t(random, {MakeStat(StatType::PhysicalResistance, 2)});  // factor 1 - 2 = -1
    t.effects.ApplyEffects(Damage({MakeStat(StatType::PhysicalDamage, 10)}));
    // The step of 10 * -1 is taken away from health and so raises it. This path is not capped:
    // 1010 points stand above a maximum of 1000.
    EXPECT_EQ(t.healthEvents, (std::vector<float>{10}));
    EXPECT_EQ(t.stats.GetStatPoints(H), 1010.0f);
    EXPECT_EQ(t.stats.GetStatMaxPoints(H), 1000.0f);
}

TEST(EffectDamage, EvasionLogsAndTheEffectStillApplies) {
    ScriptedRandom random;
    random.PushFloat(30);  // evasion 30 >= 30
    ScriptNoLuck(random, 8);
    Target t(random, {MakeStat(StatType::Evasion, 30)});
    // The capture must exist before the effect is applied, or the line would be missed.
    engine::log::Capture capture;
    t.effects.ApplyEffects(Damage({MakeStat(StatType::PhysicalDamage, 10)}));
    EXPECT_TRUE(capture.Contains(engine::log::Level::Info, "Evasion! Lol!"));
    // Evasion only writes the log line; the full 10 damage lands all the same.
    EXPECT_EQ(t.healthEvents, (std::vector<float>{-10}));
}

TEST(EffectDamage, NoEvasionNoLine) {
    ScriptedRandom random;
    // Just above the evasion of 30, so the roll fails. Unlike the critical chance, evasion has no
    // extra 1 added; a chance of 31 would have let this draw evade.
    random.PushFloat(30.5f);
    ScriptNoLuck(random, 8);
    Target t(random, {MakeStat(StatType::Evasion, 30)});
    engine::log::Capture capture;
    t.effects.ApplyEffects(Damage({MakeStat(StatType::PhysicalDamage, 10)}));
    EXPECT_FALSE(capture.Contains("Evasion"));
    EXPECT_EQ(t.healthEvents, (std::vector<float>{-10}));
}

TEST(EffectDamage, TheEventCarriesTheRequestedAmount) {
    ScriptedRandom random;
    ScriptNoLuck(random);
    Target t(random);
    t.effects.ApplyEffects(Damage({MakeStat(StatType::PhysicalDamage, 5000)}));
    // The event reports the 5000 asked for, although only 1000 could be taken and the points stop
    // at 0. A listener that adds up events can therefore get more than the health lost.
    EXPECT_EQ(t.healthEvents, (std::vector<float>{-5000}));
    EXPECT_EQ(t.stats.GetStatPoints(H), 0.0f);
}

TEST(EffectDamage, ReadingTheTargetCreatesNoStats) {
    ScriptedRandom random;
    ScriptNoLuck(random);
    Target t(random);
    // The target has health and no resistances, so the damage formula has to use defaults for the
    // missing stats without adding entries for them.
    const std::size_t before = t.stats.StatCount();
    t.effects.ApplyEffects(Damage({MakeStat(StatType::PhysicalDamage, 5)}));
    EXPECT_EQ(t.stats.StatCount(), before);
}
