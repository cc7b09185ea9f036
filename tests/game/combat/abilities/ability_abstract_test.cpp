/*
 * Checks how an ability turns its asset's stats, the caster's stats and the entry's two
 * multipliers into an effect, and how its cooldown runs. A typical test takes an ability from a
 * probe asset, sets the caster and multipliers on the shared AbilityEntry, and then calls
 * GetAbilityEffects, which combines them. The resulting modifications are either fed to a formula
 * or applied to a target whose health changes are recorded. The last test plays whole activate,
 * hit and realize rounds on a seeded generator to show that a fight can be replayed.
 */
#include "game/combat/abilities/ability_abstract.h"

#include <gtest/gtest.h>

#include "../combat_fakes.h"
#include "engine/log/log.h"
#include "engine/random/random.h"
#include "game/combat/abilities/ability_entry.h"
#include "game/combat/effects/effect_damage.h"
#include "game/combat/stats/formula.h"

using namespace game::combat;
using namespace combat_test;
using engine::random::ScriptedRandom;

namespace {

struct Fixture {
    // Members are built in declaration order, so random must stay above the two units that take
    // it, and views above entry.
    Fixture() : caster(random), target(random), entry(views) { random.SetFallback(100, 0); }
    ScriptedRandom random;
    FakeUnit caster;
    FakeUnit target;
    RecordingViewSpawner views;
    AbilityEntry entry;
};

}  // namespace

TEST(AbilityAbstract, EffectsScaleTheAssetStatsByMultiplierTimesCombo) {
    Fixture f;
    f.caster.stats.Initialize(StatModificationList{MakeStat(StatType::PhysicalDamage, 40)});
    f.target.stats.Initialize(StatModificationList{MakeStat(StatType::Health, 1000)});
    auto asset = MakeProbeAsset({MakeStat(StatType::PhysicalDamage, 10)});
    // The ability is created before the caster and multipliers are set, so the effects have to
    // read them from the entry when GetAbilityEffects runs, not when the ability is made.
    auto ability = asset->GetAbility(f.entry, AbilityData{AbilityID::BaseAttack, 1});
    f.entry.SetCaster(&f.caster);
    f.entry.SetMultiplier(2);
    f.entry.SetComboMultiplier(1.5f);

    const EffectList effects = ability->GetAbilityEffects();
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_TRUE(effects[0]->IsInstant());
    ASSERT_NE(dynamic_cast<EffectDamage*>(effects[0].get()), nullptr);
    const auto& mods = effects[0]->StatsModifications();
    ASSERT_EQ(mods.size(), 3u);
    EXPECT_EQ(mods[0]->Type(), StatType::PhysicalDamage);
    // The factor is stored as an increase over one: 2 x 1.5 - 1 = 2, which the formula turns back
    // into 3.
    EXPECT_EQ(mods[0]->GetData(), StatModification::Data(0, 0, 2));  // M x C - 1: the amplifiers come first
    // The asset's stat goes in unscaled, followed by the caster's 40; the scaling comes from the
    // amplifier in front of them.
    EXPECT_EQ(mods[1], asset->Stats()[0]);
    EXPECT_EQ(mods[2]->Add(), 40.0f);
    EXPECT_EQ(DefaultFormula().CalculateStats(mods, StatType::PhysicalDamage), 150.0f);

    std::vector<float> health;
    // The listener gets the change, not the remaining health: -150 rather than 850. It is added
    // after Initialize, so only the hit is recorded.
    f.target.stats.AddStatPointChangeListener(StatType::Health, [&](StatEntity&, float v) { health.push_back(v); });
    f.target.ApplyEffects(effects);
    EXPECT_EQ(health, (std::vector<float>{-150}));
}

// The amplifier is tied to the stat type named by the asset, here PhysicalDamage, so critical
// chance passes through. The caster's 49 gives 50 with this formula; a leaked factor of 3 would
// push it far higher.
TEST(AbilityAbstract, TheCastersCriticalChanceIsNotScaled) {
    Fixture f;
    f.caster.stats.Initialize(StatModificationList{MakeStat(StatType::PhysicalDamage, 40), MakeStat(StatType::CriticalChance, 49)});
    auto asset = MakeProbeAsset({MakeStat(StatType::PhysicalDamage, 10)});
    auto ability = asset->GetAbility(f.entry, AbilityData{});
    f.entry.SetCaster(&f.caster);
    f.entry.SetMultiplier(2);
    f.entry.SetComboMultiplier(1.5f);
    const EffectList effects = ability->GetAbilityEffects();
    const auto& mods = effects[0]->StatsModifications();
    EXPECT_EQ(ModificationFormula().CalculateStats(mods, StatType::CriticalChance), 50.0f);
}

// An amplifier is added per asset entry, not per stat type, so two FireDamage entries of 5 are
// summed to 10 and then multiplied by 3 twice. Listing a stat twice is therefore not the same as
// listing one entry of 10.
TEST(AbilityAbstract, AStatNamedTwiceScalesBySquare) {
    Fixture f;
    auto asset = MakeProbeAsset({MakeStat(StatType::FireDamage, 5), MakeStat(StatType::FireDamage, 5)});
    auto ability = asset->GetAbility(f.entry, AbilityData{});
    // This caster has no stats of its own, so the 90 comes from the asset alone.
    f.entry.SetCaster(&f.caster);
    f.entry.SetMultiplier(3);
    const EffectList effects = ability->GetAbilityEffects();
    const auto& mods = effects[0]->StatsModifications();
    EXPECT_EQ(DefaultFormula().CalculateStats(mods, StatType::FireDamage), 90.0f);  // 10 x 3 x 3
}

// A missing caster is not fatal: the list still holds the amplifier and the asset's single stat,
// which makes two entries, and the error log names the asset.
TEST(AbilityAbstract, WithoutACasterOnlyItsOwnStatsCountAndItSaysSo) {
    Fixture f;
    auto asset = MakeProbeAsset({MakeStat(StatType::FireDamage, 5)}, 0, "lonely");
    auto ability = asset->GetAbility(f.entry, AbilityData{});
    engine::log::Capture capture;
    const EffectList effects = ability->GetAbilityEffects();
    const auto& mods = effects[0]->StatsModifications();
    EXPECT_EQ(mods.size(), 2u);
    EXPECT_TRUE(capture.Contains(engine::log::Level::Error, "lonely"));
}

// The steps are binary fractions such as 0.125 and 0.375, so the float comparisons can be exact.
TEST(AbilityAbstract, CooldownCountsDownOnlyWhileActiveAndGatesNothing) {
    Fixture f;
    auto asset = MakeProbeAsset({}, 0.5f);
    auto ability = asset->GetAbility(f.entry, AbilityData{AbilityID::ActiveAbility1, 1.25f});
    EXPECT_EQ(ability->ID(), AbilityID::ActiveAbility1);
    EXPECT_EQ(ability->SpeedMultiplier, 1.25f);
    EXPECT_FALSE(ability->IsActive);

    ability->Update(0.25f);
    EXPECT_EQ(ability->CurrentCooldown, 0.0f);  // inactive: nothing

    ability->Activate();
    EXPECT_TRUE(ability->IsActive);
    EXPECT_EQ(ability->CurrentCooldown, 0.5f);
    ability->Update(0.125f);
    EXPECT_EQ(ability->CurrentCooldown, 0.375f);
    // Deactivating freezes the remaining cooldown instead of clearing it, so the next Update
    // leaves 0.375 in place.
    ability->Deactivate();
    ability->Update(0.125f);
    EXPECT_EQ(ability->CurrentCooldown, 0.375f);

    ability->Activate();  // again at once: nothing stops it
    EXPECT_EQ(ability->CurrentCooldown, 0.5f);
    // The first step leaves 0.5 - 0.375 = 0.125 and the second overshoots by 0.25; the cooldown
    // must stop at zero and not go negative.
    ability->Update(0.375f);
    ability->Update(0.375f);
    EXPECT_EQ(ability->CurrentCooldown, 0.0f);
    EXPECT_FALSE(ability->IsCooldown);
}

TEST(AbilityAbstract, BaseHandleEventDoesNothing) {
    Fixture f;
    // Plain overrides nothing, so the call below reaches the base HandleEvent. It is constructed
    // directly because the probe asset would hand out its own ability type.
    struct Plain final : AbilityAbstract {
        using AbilityAbstract::AbilityAbstract;
    };
    auto asset = MakeProbeAsset();
    Plain plain(f.entry, AbilityData{}, asset);
    plain.HandleEvent(AbilityEvent{AbilityEventType::Affect, 0});
    EXPECT_FALSE(plain.IsActive);
    EXPECT_EQ(&plain.Asset(), asset.get());
}

TEST(AbilityAbstract, ASeededRunReplaysExactly) {
    auto run = [](std::uint64_t seed) {
        engine::random::SeededRandom random(seed);
        RecordingViewSpawner views;
        AbilityEntry entry(views);
        // Both units draw from the same generator, so the order of their draws is part of what has
        // to repeat.
        FakeUnit caster(random), target(random);
        caster.stats.Initialize(StatModificationList{MakeStat(StatType::PhysicalDamage, 40), MakeStat(StatType::CriticalChance, 29),
                                                     MakeStat(StatType::CriticalDamage, 1)});
        target.stats.Initialize(StatModificationList{MakeStat(StatType::Health, 100000), MakeStat(StatType::Evasion, 20),
                                                     MakeStat(StatType::FireResistance, 0.25f)});
        std::vector<float> events;
        target.stats.AddStatPointChangeListener(StatType::Health, [&](StatEntity&, float v) { events.push_back(v); });
        auto asset = MakeProbeAsset({MakeStat(StatType::PhysicalDamage, 10), MakeStat(StatType::FireDamage, 7)});
        // The loop activates by BaseAttack and then dereferences CurrentAbility(), so this relies
        // on a default AbilityData carrying that ID.
        entry.Initialize({asset->GetAbility(entry, AbilityData{})});
        entry.SetCaster(&caster);
        entry.SetTargets({&target});
        for (int i = 0; i < 50; ++i) {
            // The combo factor cycles through 1, 1.25 and 1.5, so the physical base (10 + 40)
            // becomes 50, 62.5 and 75 before any random outcome.
            entry.SetComboMultiplier(1.0f + 0.25f * static_cast<float>(i % 3));
            entry.AbilityActivate(AbilityID::BaseAttack);
            // The effects must be fetched before AbilityRealized, which leaves CurrentAbility()
            // null.
            entry.Targets()[0]->ApplyEffects(entry.CurrentAbility()->GetAbilityEffects());
            entry.AbilityRealized();
        }
        return events;
    };
    const auto first = run(2024);
    EXPECT_EQ(first.size(), 100u);  // two elements per hit
    EXPECT_EQ(first, run(2024));
    // A different seed has to change the result; otherwise a run that ignored the generator would
    // pass the equality check too.
    EXPECT_NE(first, run(2025));
}
