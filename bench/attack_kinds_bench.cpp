// The attack kinds' moving parts: a frame of projectiles in flight, and a turn of composite
// attacks from the first Affect to the last landing, in virtual time.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/animation/animation_curve.h"
#include "engine/random/random.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/tasks/scheduler.h"
#include "game/combat/abilities/ability_entry.h"
#include "game/combat/attacks/multiple_attack.h"
#include "game/combat/attacks/range_attack.h"
#include "game/combat/effects/effects_entry.h"
#include "game/combat/stats/stats_entry.h"
#include "game/combat/views/projectile_view.h"

using namespace game::combat;
using engine::animation::AnimationCurve;

namespace {

// Times projectile views in flight and a whole turn of composite attacks, both in simulated time.
// The two benchmarks draw their views from a pool that builds them on scene objects and counts the
// ones still out. The first measures single world updates over a fixed crowd of long flights. The
// second sets off three casters, then steps the scheduler and the world together until no wait and
// no arrow is left, and checks that each caster reported its turn.
ProjectileParams ArcParams(float duration) {
    ProjectileParams p;
    p.projectileView.name = "projectiles/arrow_1";
    p.duration = duration;
    p.motionXCurve = AnimationCurve::PiecewiseLinear({{0, 1}, {1, 1}});
    p.motionYCurve = AnimationCurve::EaseInOut(0, 1, 0.5f, 1.6f);
    // The ease covers only the first half, from 1 up to 1.6 at time 0.5; this key brings the curve
    // back to 1 at time 1.
    p.motionYCurve.AddKey({1, 1, 0, 0});
    p.motionZCurve = AnimationCurve::PiecewiseLinear({{0, 1}, {0.5f, 1.05f}, {1, 1}});
    return p;
}

// Projectile views on scene objects, handed out and taken back last in, first out.
class ViewPool final : public IViewSpawner, public IMemoryPool {
public:
    explicit ViewPool(engine::scene::World& world) : _world(world) {}
    IPooledView* Spawn(const ViewTemplate&, const Vec3&, const Quat&) override { return nullptr; }
    // The template is ignored: a view comes from the free list, and a new scene object is made
    // only when that list is empty.
    IPooledView* Spawn(const ViewTemplate&) override {
        ProjectileView* view;
        if (_free.empty()) {
            view = &_world.CreateObject("projectile").AddComponent<ProjectileView>();
            // Done once per view, at creation; a view taken from the free list keeps the pool it
            // was given here.
            view->Construct(this);
        } else {
            view = _free.back();
            _free.pop_back();
        }
        ++active;
        view->OnSpawned(*this);
        return view;
    }
    // Every view this pool hands out is a ProjectileView, so the unchecked cast holds for views
    // that came from Spawn.
    void Despawn(IPoolable& p) override {
        auto& view = static_cast<ProjectileView&>(p);
        view.OnDespawned();
        _free.push_back(&view);
        --active;
    }
    void DespawnAll() override {}
    void Clear() override {}
    int active = 0;

private:
    engine::scene::World& _world;
    // Plain pointers: the views belong to objects in the world, so the world has to outlive the
    // pool.
    std::vector<ProjectileView*> _free;
};

void BM_ProjectileFrame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    engine::scene::World world;
    ViewPool pool(world);
    // Long flights, so that every one is still in the air at every measured frame.
    const ProjectileParams params = ArcParams(1.0e6f);
    for (int i = 0; i < n; ++i) {
        IPooledView* view = pool.Spawn(params.projectileView);
        view->SetParams(params);
        // Sixteen parallel lanes: view 17 gets lane 1 and flies from (2, 2, 3) to (41, 2.5, 3).
        const float lane = static_cast<float>(i % 16);
        view->Shoot({{1 + lane, 2, 3}, {40 + lane, 2.5f, 3}, [] {}});
    }
    // Spawning stays outside the timed loop. At 60 frames a second a flight of a million seconds
    // needs about 60 million frames to land.
    for (auto _ : state) world.RunUpdate(1.0f / 60.0f);
    if (pool.active != n) state.SkipWithError("a projectile landed");
}
BENCHMARK(BM_ProjectileFrame)->Arg(256);

// Serves as caster and as target, so one type fills both sides of the turn.
class Unit final : public IAbilityCaster, public IAbilityEffectsHandler {
public:
    Unit(engine::random::IRandom& random, IViewSpawner& views, Vec3 at) : effects(random), abilities(views), _at(at) {
        // The same units fight through every iteration, so health is set huge to outlast many
        // turns of hits.
        stats.Initialize(StatModificationList{MakeStat(StatType::Health, 1.0e9f), MakeStat(StatType::PhysicalDamage, 40),
                                              MakeStat(StatType::CriticalChance, 4),
                                              MakeStat(StatType::CriticalDamage, 0.5f)});
        effects.Initialize(stats);
    }
    StatsEntry stats;
    EffectsEntry effects;
    AbilityEntry abilities;

    std::vector<StatEntity*> GetStats() override { return stats.GetStats(); }
    StatModificationList GetStatsModifications() override { return stats.GetAllStatModifications(); }
    Vec3 GetCastPoint() override { return _at + Vec3{0, 1, 0}; }
    Vec3 GetCastPoint(AbilityAffectPointType) override { return GetCastPoint(); }
    void ApplyEffects(const EffectList& list) override { effects.ApplyEffects(list); }
    Vec3 GetAffectPoint() override { return _at + Vec3{0, 1.2f, 0}; }
    Vec3 GetAffectPoint(AbilityAffectPointType) override { return GetAffectPoint(); }

private:
    Vec3 _at;
};

// Three casters, each a multiple attack over three targets whose sub-ability shoots an arrow
// (0.4 s of flight, 0.3 s between targets), driven at 60 frames a second until the last landing.
void BM_CompositeTurn(benchmark::State& state) {
    engine::random::SeededRandom random(7);
    engine::scene::World world;
    ViewPool pool(world);
    engine::tasks::Scheduler scheduler;
    AbilityAssetValues subValues;
    subValues.name = "arrow_shot";
    subValues.stats = {MakeStat(StatType::PhysicalDamage, 9)};
    std::vector<ProjectileCombo> projectiles(3, ProjectileCombo{ArcParams(0.4f)});
    auto sub = std::make_shared<RangeAttackAsset>(subValues, projectiles);
    AbilityAssetValues values;
    values.name = "ricochet";
    // The asset is handed the scheduler for its waits between targets; the loop below has to pump
    // that same scheduler or the later shots never leave.
    auto asset = std::make_shared<MultipleAttackAsset>(values, sub, 0.3f, scheduler);

    std::vector<std::unique_ptr<Unit>> casters, targets;
    for (int i = 0; i < 3; ++i) {
        casters.push_back(std::make_unique<Unit>(random, pool, Vec3{-6, 0, static_cast<float>(i)}));
        targets.push_back(std::make_unique<Unit>(random, pool, Vec3{6, 0, static_cast<float>(i)}));
    }
    for (auto& c : casters) {
        c->abilities.Initialize({asset->GetAbility(c->abilities, AbilityData{AbilityID::BaseAttack, 1})});
        c->abilities.SetCaster(c.get());
        c->abilities.SetTargets({targets[0].get(), targets[1].get(), targets[2].get()});
    }
    // Time and frame number carry on across iterations, so the scheduler never sees its clock go
    // back.
    double now = 0;
    std::uint64_t frame = 0;
    int realized = 0;
    for (auto _ : state) {
        for (auto& c : casters) {
            c->abilities.SetAbilityRealizedCallback([&realized] { ++realized; });
            c->abilities.AbilityActivate(AbilityID::BaseAttack);
            c->abilities.HandleAnimationEvent(0, "Affect");
        }
        // Both conditions matter: a wait may be pending with no arrow out, and the last arrow
        // flies with no wait left. With shots at about 0, 0.3 and 0.6 s and 0.4 s of flight, a
        // turn ends near 1.0 s, some 60 passes.
        while (pool.active > 0 || scheduler.PendingWaits() > 0) {
            now += 1.0 / 60.0;
            // The clock moves before the pump so that due waits see the new time, and the world
            // updates last so that arrows they release are already in it.
            scheduler.SetTimes(now, now, ++frame);
            scheduler.Pump();
            world.RunUpdate(1.0f / 60.0f);
        }
    }
    // One callback per caster per turn: 10 iterations must give 30.
    if (realized != 3 * static_cast<int>(state.iterations())) state.SkipWithError("a turn was not realized");
}
BENCHMARK(BM_CompositeTurn);

}  // namespace
