// The attack kinds' views through the real template pool and the shipped templates: a range
// attack's projectile is spawned from its template, injected with the pool for its arrival
// effect, flies frame by frame, lands, and both views go back to their pools and are reused.
#include <gtest/gtest.h>

#include <memory>

#include "engine/di/container.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/template_reader.h"
#include "engine/scene/world.h"
#include "game/battle/template_pool.h"
#include "game/combat/abilities/ability_entry.h"
#include "game/combat/attacks/range_attack.h"
#include "game/combat/views/combat_views.h"
#include "game/combat/views/projectile_view.h"
#include "game/combat/views/vfx_view.h"

namespace {

using namespace game::combat;

// A caster and a target that count the effect lists they receive.
class Dummy final : public IAbilityCaster, public IAbilityEffectsHandler {
public:
    // Each point query returns this one position, so the flight runs between two fixed points
    // whichever affect point is asked for.
    explicit Dummy(Vec3 at) : _at(at) {}
    int hits = 0;
    std::vector<StatEntity*> GetStats() override { return {}; }
    StatModificationList GetStatsModifications() override { return {}; }
    Vec3 GetCastPoint() override { return _at; }
    Vec3 GetCastPoint(AbilityAffectPointType) override { return _at; }
    void ApplyEffects(const EffectList&) override { ++hits; }
    Vec3 GetAffectPoint() override { return _at; }
    Vec3 GetAffectPoint(AbilityAffectPointType) override { return _at; }

private:
    Vec3 _at;
};

TEST(AttackViewsInThePool, AProjectileFliesLandsShowsItsEffectAndIsReused) {
    engine::scene::World world;
    engine::scene::ComponentRegistry registry;
    registry.Register<engine::render::ParticleSystem>("ParticleSystem");
    registry.Register<engine::render::SpriteRenderer>("SpriteRenderer");
    // The component types are registered before the pool is first used, since templates are built
    // from the types the registry knows.
    RegisterCombatViews(registry);
    engine::scene::TemplateReader reader(REELBOUND_DATA_DIR, registry);
    engine::di::Container container{"Main"};
    // The pool is given the reader's address, so the reader must outlive it. Locals are destroyed
    // in reverse order, which ensures that as long as the pool is declared later.
    game::battle::TemplatePool pool(world, registry, &reader, container);
    // Can only follow the pool's construction, because the pool itself takes the container.
    // Spawned views receive the pool through this binding.
    container.BindInstance<IViewSpawner>(pool);

    ProjectileParams params;
    params.projectileView.name = "projectiles/arrow_1";
    params.duration = 0.25f;
    params.triggerVfx.name = "vfx/hit_wind";
    params.motionXCurve = params.motionYCurve = params.motionZCurve =
        engine::animation::AnimationCurve::Constant(0, 1, 1);
    AbilityAssetValues values;
    values.name = "arrow_shot";
    // All three combos are equal, so whichever one a shot uses, it spawns the same projectile
    // template and the reuse count below stays meaningful.
    auto asset = std::make_shared<RangeAttackAsset>(values, std::vector<ProjectileCombo>(3, ProjectileCombo{params}));

    Dummy caster({1, 1, 1}), target({4, 1, 1});
    AbilityEntry entry(pool);
    entry.Initialize({asset->GetAbility(entry, AbilityData{})});
    entry.SetCaster(&caster);
    entry.SetTargets({&target});
    int realized = 0;
    for (int shot = 1; shot <= 2; ++shot) {
        // Set again for each shot but counting across both, so realized should be 1 after the
        // first and 2 after the second.
        entry.SetAbilityRealizedCallback([&] { ++realized; });
        entry.AbilityActivate(AbilityID::BaseAttack);
        // No animation plays in this test, so the event that releases the attack is sent by hand.
        entry.HandleAnimationEvent(0, "Affect");
        // A flight of 0.25 s takes about 5 frames of 0.05 s. The limit of 20 ends the loop if the
        // shot never completes, and the checks below then fail.
        for (int frame = 0; frame < 20 && realized < shot; ++frame) world.RunUpdate(0.05f);
        EXPECT_EQ(target.hits, shot);
        EXPECT_EQ(realized, shot);
    }
    // Pools are looked up by resolved template and not by name, so the names are resolved first.
    auto projectileTemplate = pool.Resolve(params.projectileView);
    auto effectTemplate = pool.Resolve(params.triggerVfx);
    ASSERT_TRUE(projectileTemplate && effectTemplate);
    game::battle::MemoryPool* projectiles = pool.TryGetPool(*projectileTemplate);
    game::battle::MemoryPool* effects = pool.TryGetPool(*effectTemplate);
    ASSERT_NE(projectiles, nullptr);
    ASSERT_NE(effects, nullptr);
    EXPECT_EQ(projectiles->CreatedCount(), 1u) << "the second shot reuses the first projectile";
    // None active means the second projectile has gone back as well, not just the first.
    EXPECT_EQ(projectiles->ActiveCount(), 0u);

    // The arrival effects go back once their particles are gone.
    for (int frame = 0; frame < 100 && effects->ActiveCount() > 0; ++frame) world.RunUpdate(0.05f);
    // The loop above gives the particles at most 100 frames, or 5 s, to finish.
    EXPECT_EQ(effects->ActiveCount(), 0u);
    // Not an exact count: the second shot may land while the first effect is still playing, and
    // that takes a second view.
    EXPECT_GE(effects->PooledCount(), 1u);
}

}  // namespace
