// Combat hot paths: one formula, one ability hit, one turn of damage, one frame of timed effects.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/random/random.h"
#include "game/combat/abilities/ability_abstract.h"
#include "game/combat/abilities/ability_entry.h"
#include "game/combat/effects/effect_damage.h"
#include "game/combat/effects/effect_heal.h"
#include "game/combat/effects/effects_entry.h"
#include "game/combat/stats/formula.h"
#include "game/combat/stats/stats_entry.h"

using namespace game::combat;

namespace {

// Both overloads hand back null, so a hit here is resolved with no pooled view behind it. Each
// benchmark creates one instance and passes it to every unit it builds.
class NoViews final : public IViewSpawner {
public:
    IPooledView* Spawn(const ViewTemplate&, const Vec3&, const Quat&) override { return nullptr; }
    IPooledView* Spawn(const ViewTemplate&) override { return nullptr; }
};

class PlainAbility final : public AbilityAbstract {
public:
    using AbilityAbstract::AbilityAbstract;
};

// GetAbility makes a new PlainAbility on each call, bound to the entry it is given, so one asset
// can serve several casters. BM_TurnDamage relies on that: its three casters share a single asset
// but each owns its ability.
class PlainAsset final : public AbilityAsset {
public:
    using AbilityAsset::AbilityAsset;
    std::shared_ptr<AbilityAbstract> GetAbility(IAbilityEntry& entry, const AbilityData& data) const override {
        return std::make_shared<PlainAbility>(entry, data, Self());
    }
};

// A unit as the unit view composes it: stats, effects, and a health listener like the team's.
class Unit final : public IAbilityCaster, public IAbilityEffectsHandler {
public:
    // Order matters here. The stats are filled before the effects are attached to them, and the
    // listener goes in last, so setting up the base stats does not count as damage. The listener
    // captures this, so a copied or moved Unit would still report to the old object; the
    // benchmarks keep units as locals or behind unique_ptr.
    Unit(engine::random::IRandom& random, NoViews& views, StatModificationList base) : effects(random), abilities(views) {
        stats.Initialize(base);
        effects.Initialize(stats);
        stats.AddStatPointChangeListener(StatType::Health, [this](StatEntity& e, float v) {
            // The change is signed: a v of -30 raises damageTaken by 30, and a positive v lowers
            // it again.
            damageTaken -= v;
            if (e.Points() <= 0) e.SetPoints(e.MaxPoints());  // keep the unit alive for the next round
        });
    }
    StatsEntry stats;
    EffectsEntry effects;
    AbilityEntry abilities;
    // Read after the timed loop, which gives the damage a result the compiler must keep.
    float damageTaken = 0;

    std::vector<StatEntity*> GetStats() override { return stats.GetStats(); }
    StatModificationList GetStatsModifications() override { return stats.GetAllStatModifications(); }
    // Cast and affect points are all a default Vec3, so caster and target share one place and
    // position plays no part in the timings.
    Vec3 GetCastPoint() override { return {}; }
    Vec3 GetCastPoint(AbilityAffectPointType) override { return {}; }
    // The way a hit lands: the benchmarks take a target from the caster's ability entry as an
    // IAbilityEffectsHandler and call this, which feeds the unit's own EffectsEntry.
    void ApplyEffects(const EffectList& list) override { effects.ApplyEffects(list); }
    Vec3 GetAffectPoint() override { return {}; }
    Vec3 GetAffectPoint(AbilityAffectPointType) override { return {}; }
};

// No resistances are listed, because a caster is not put in a target list in these benchmarks.
StatModificationList CasterStats() {
    return {MakeStat(StatType::Health, 1000), MakeStat(StatType::PhysicalDamage, 40), MakeStat(StatType::CriticalChance, 4),
            MakeStat(StatType::CriticalDamage, 0.5f)};
}

// Health is huge next to the few dozen points of damage in the caster stats, so the refill in
// Unit's listener is rare and hardly touches the averages.
StatModificationList TargetStats() {
    return {MakeStat(StatType::Health, 1000000), MakeStat(StatType::PhysicalResistance, 0.2f),
            MakeStat(StatType::FireResistance, 0.1f), MakeStat(StatType::GlobalResistance, 0.05f)};
    // No evasion: its roll is still drawn, but a successful one writes a log line, which would
    // measure the console rather than combat.
}

// Only the name and the stats are set; the other asset values keep their defaults. The list is
// moved twice, into the values and then with them into the asset, so it is not copied on the way.
std::shared_ptr<PlainAsset> AbilityAssetWith(StatModificationList stats) {
    AbilityAssetValues v;
    v.name = "bench";
    v.stats = std::move(stats);
    return std::make_shared<PlainAsset>(std::move(v));
}

void BM_Formula(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    StatModificationList mods;
    const StatType types[] = {StatType::PhysicalDamage, StatType::Health, StatType::FireDamage, StatType::PhysicalDamage};
    // The type repeats every four entries and PhysicalDamage sits at positions 0 and 3, so for n =
    // 16 eight entries have the requested type and eight do not. Entry 5, for example, is Health
    // with 5, 0.02 and 0.02.
    for (int i = 0; i < n; ++i)
        mods.push_back(MakeStat(types[i % 4], static_cast<float>(i), 0.01f * static_cast<float>(i % 3), 0.02f * static_cast<float>(i % 2)));
    const DefaultFormula formula;
    const IFormula& f = formula;
    for (auto _ : state) {
        // Lets the list's address escape, so the compiler must assume its contents may have
        // changed and cannot compute the result once outside the loop.
        benchmark::DoNotOptimize(mods.data());
        benchmark::DoNotOptimize(f.CalculateStats(mods, StatType::PhysicalDamage));
    }
}
BENCHMARK(BM_Formula)->Arg(16);

// One full use per iteration by a single caster on a single target: activate, build the effects,
// apply them, report the use as realized.
void BM_AbilityResolution(benchmark::State& state) {
    // The fixed seed gives each run the same sequence of rolls. Caster and target draw from this
    // one generator, which is declared before them and so outlives them.
    engine::random::SeededRandom random(42);
    NoViews views;
    Unit caster(random, views, CasterStats());
    Unit target(random, views, TargetStats());
    auto asset = AbilityAssetWith({MakeStat(StatType::PhysicalDamage, 10), MakeStat(StatType::FireDamage, 6)});
    // The ability is tied to caster.abilities, so the caster has to exist first and must stay
    // where it is.
    caster.abilities.Initialize({asset->GetAbility(caster.abilities, AbilityData{AbilityID::BaseAttack, 1})});
    caster.abilities.SetCaster(&caster);
    caster.abilities.SetTargets({&target});
    caster.abilities.SetMultiplier(2);
    caster.abilities.SetComboMultiplier(1.5f);
    int realized = 0;
    for (auto _ : state) {
        // Set again before each use. AbilityRealized at the end of the iteration is what should
        // lead to this call.
        caster.abilities.SetAbilityRealizedCallback([&realized] { ++realized; });
        caster.abilities.AbilityActivate(AbilityID::BaseAttack);
        AbilityAbstract* ability = caster.abilities.CurrentAbility();
        const EffectList effects = ability->GetAbilityEffects();
        caster.abilities.Targets()[0]->ApplyEffects(effects);
        caster.abilities.AbilityRealized(ability);
    }
    benchmark::DoNotOptimize(target.damageTaken);
    // The count must match exactly: after 1000 iterations anything but 1000 is an error, whether a
    // use was lost or reported twice.
    if (realized != static_cast<int>(state.iterations())) state.SkipWithError("a use was not realized");
}
BENCHMARK(BM_AbilityResolution);

// Three casters each hit the same three targets, so an iteration makes 9 applications from only 3
// effect lists.
void BM_TurnDamage(benchmark::State& state) {
    engine::random::SeededRandom random(7);
    NoViews views;
    // Held by pointer so that units keep their addresses while the vectors grow: the target list,
    // SetCaster and each unit's listener use raw pointers to them.
    std::vector<std::unique_ptr<Unit>> casters, targets;
    for (int i = 0; i < 3; ++i) {
        casters.push_back(std::make_unique<Unit>(random, views, CasterStats()));
        targets.push_back(std::make_unique<Unit>(random, views, TargetStats()));
    }
    auto asset = AbilityAssetWith({MakeStat(StatType::PhysicalDamage, 12), MakeStat(StatType::FireDamage, 4)});
    TargetList targetList;
    for (auto& t : targets) targetList.push_back(t.get());
    for (auto& c : casters) {
        c->abilities.Initialize({asset->GetAbility(c->abilities, AbilityData{AbilityID::ActiveAbility1, 1})});
        c->abilities.SetCaster(c.get());
        c->abilities.SetTargets(targetList);
        c->abilities.SetMultiplier(1);
        c->abilities.SetComboMultiplier(1.25f);
    }
    for (auto _ : state) {
        for (auto& c : casters) {
            c->abilities.AbilityActivate(AbilityID::ActiveAbility1);
            AbilityAbstract* ability = c->abilities.CurrentAbility();
            const EffectList effects = ability->GetAbilityEffects();  // built once, as a mass hit does
            for (IAbilityEffectsHandler* t : c->abilities.Targets()) t->ApplyEffects(effects);
            c->abilities.AbilityRealized(ability);
        }
    }
    // Summing what every target took keeps the damage of the whole loop observable.
    float total = 0;
    for (auto& t : targets) total += t->damageTaken;
    benchmark::DoNotOptimize(total);
}
BENCHMARK(BM_TurnDamage);

// Times one frame of n timed effects spread over six units.
void BM_ActiveEffectsFrame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    engine::random::SeededRandom random(3);
    NoViews views;
    std::vector<std::unique_ptr<Unit>> units;
    for (int i = 0; i < 6; ++i) units.push_back(std::make_unique<Unit>(random, views, TargetStats()));
    // Long-running effects, 0.5 to 2 s between ticks, so a frame applies a handful of them.
    for (int i = 0; i < n; ++i) {
        // Spreads the intervals evenly so that the effects do not all fall due in the same frame:
        // i = 0 gives 0.5 s, i = 48 gives 1.25 s and i = 96 gives 2 s, then it starts over. As 97
        // shares no factor with 6, each unit meets the whole range once n is large enough.
        const float interval = 0.5f + 1.5f * static_cast<float>(i % 97) / 96.0f;
        EffectPtr e;
        if (i % 3 == 0)
            e = std::make_shared<EffectHeal>(StatModificationList{MakeStat(StatType::HealValue, 3)}, 1 << 30, interval);
        else
            e = std::make_shared<EffectDamage>(StatModificationList{MakeStat(StatType::PhysicalDamage, 2)}, 1 << 30, interval);
        // Since heals are the multiples of 3, units 0 and 3 get only heals and the other four only
        // damage. For n = 250, units 0 to 3 hold 42 effects each and units 4 and 5 hold 41.
        units[static_cast<std::size_t>(i % 6)]->effects.ApplyEffects({e});
    }
    const float dt = 1.0f / 60.0f;
    // 240 frames of 1/60 s make 4 s, twice the longest interval.
    for (int warm = 0; warm < 240; ++warm)  // past every first application
        for (auto& u : units) u->effects.Tick(dt);
    for (auto _ : state) {
        for (auto& u : units) u->effects.Tick(dt);
        for (auto& u : units) u->effects.CleanUp();
    }
    // Counts each effect in each frame as an item, so the rate can be compared between 250, 1000
    // and 4000 effects.
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ActiveEffectsFrame)->Arg(250)->Arg(1000)->Arg(4000);

}  // namespace
