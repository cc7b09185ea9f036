// The pooled views of the attack kinds on real scene objects: a projectile's flight frame by
// frame, and effects that go back to their pool once their particles are gone.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../combat_fakes.h"
#include "engine/animation/animation_curve.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/object_builder.h"
#include "engine/scene/template_reader.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "game/combat/views/combat_views.h"
#include "game/combat/views/multi_vfx_effect.h"
#include "game/combat/views/projectile_view.h"
#include "game/combat/views/vfx_view.h"

using namespace game::combat;
using namespace combat_test;
using engine::animation::AnimationCurve;
using engine::animation::Keyframe;

namespace {

// Counts what was given back, and gives it back as the real pool does.
class CountingPool final : public IMemoryPool {
public:
    // Pointers in the order of return, not owned. A view given back twice shows up as two entries,
    // which is how the tests notice a double return.
    std::vector<IPoolable*> given;
    void Despawn(IPoolable& p) override {
        // Recorded first, then reset through the view's own OnDespawned, so that the view is left
        // as it would be while waiting in a pool.
        given.push_back(&p);
        p.OnDespawned();
    }
    void DespawnAll() override {}
    void Clear() override {}
};

// Parameters for a flight without any bend: the three curves hold the value 1, and since they
// multiply the coordinates, the path stays the plain line from start to end.
ProjectileParams Straight(float duration) {
    ProjectileParams p;
    p.projectileView.name = "projectiles/arrow";
    p.duration = duration;
    p.triggerVfx.name = "vfx/hit";
    p.motionXCurve = p.motionYCurve = p.motionZCurve = AnimationCurve::Constant(0, 1, 1);
    return p;
}

struct Flight {
    // The view gets its effect spawner before it is spawned, and both happen before the first
    // shot.
    Flight() : view(world.CreateObject("arrow").AddComponent<ProjectileView>()) {
        view.Construct(&effects);
        view.OnSpawned(pool);
    }
    void Shoot(const ProjectileParams& p, Vec3 from, Vec3 to) {
        view.SetParams(p);
        // The landing callback keeps a pointer to this Flight, so the object must stay where it is
        // until the shot is over.
        view.Shoot({from, to, [this] { ++landings; }});
    }
    Vec3 Position() const { return view.Transform().Position(); }
    // Must stay declared above the view: members are initialised in this order, and the view is
    // created inside this world.
    engine::scene::World world;
    RecordingViewSpawner effects;
    CountingPool pool;
    ProjectileView& view;
    int landings = 0;
};

TEST(ProjectileView, FliesStraightAndLandsWithinATenthOfTheEnd) {
    Flight f;
    f.Shoot(Straight(1), {1, 1, 1}, {5, 1, 1});
    EXPECT_EQ(f.Position(), (Vec3{1, 1, 1})) << "placed at the start";
    // The first frame still shows t = 0, because the position is set before the time moves on.
    // With 1 + 4 * t the five frames give t = 0, 0.25, 0.5, 0.75 and 1.
    const float xs[] = {1, 2, 3, 4, 5};
    for (float x : xs) {
        f.world.RunUpdate(0.25f);
        EXPECT_FLOAT_EQ(f.Position().x, x);
        EXPECT_EQ(f.landings, 0);
    }
    // The arrow stood at the end after the fifth frame; the landing is noticed only in this sixth
    // one.
    f.world.RunUpdate(0.25f);
    EXPECT_EQ(f.landings, 1);
    EXPECT_FALSE(f.view.isActive);
    ASSERT_EQ(f.pool.given.size(), 1u);
    ASSERT_EQ(f.effects.calls.size(), 1u);
    EXPECT_EQ(f.effects.calls[0].templateName, "vfx/hit");
    EXPECT_EQ(f.effects.calls[0].position, (Vec3{5, 1, 1}));
    EXPECT_EQ(f.effects.views[0]->plays, 1);
    f.world.RunUpdate(0.25f);
    EXPECT_EQ(f.landings, 1) << "lands once";
}

TEST(ProjectileView, CurvesMultiplyTheWorldCoordinatesAtAnUnclampedTime) {
    Flight f;
    ProjectileParams p = Straight(1);
    p.triggerVfx = {};
    // An arc: twice as high half-way; past the end the curve keeps rising, so it never lands.
    p.motionYCurve = AnimationCurve::PiecewiseLinear({{0, 1}, {0.5f, 2}, {1, 1.5f}, {2, 3}});
    // Start and end share the height 1, so the y read below is the curve's own value.
    f.Shoot(p, {0, 1, 0}, {4, 1, 0});
    f.world.RunUpdate(0.5f);  // t = 0
    f.world.RunUpdate(0.5f);  // t = 0.5
    EXPECT_FLOAT_EQ(f.Position().x, 2);
    EXPECT_FLOAT_EQ(f.Position().y, 2);
    f.world.RunUpdate(0.5f);  // t = 1
    // Between the keys (1, 1.5) and (2, 3) the curve gives 2.25 at t = 1.5. That holds the arrow
    // 1.25 above its end, too far away to land.
    f.world.RunUpdate(0.5f);  // t = 1.5: the position stays at the end, the curve goes on
    EXPECT_FLOAT_EQ(f.Position().x, 4);
    EXPECT_FLOAT_EQ(f.Position().y, 2.25f);
    EXPECT_EQ(f.landings, 0);
    EXPECT_TRUE(f.effects.calls.empty());
}

TEST(ProjectileView, AReusedViewFliesItsNewShotOnly) {
    Flight f;
    int firstLandings = 0;
    f.view.SetParams(Straight(0.5f));
    // Shot with its own counter instead of the helper's, so that a callback left over from this
    // flight would show in the second one.
    f.view.Shoot({{0, 0, 0}, {1, 0, 0}, [&] { ++firstLandings; }});
    // At a duration of 0.5 the frames show t = 0, 0.25 and 0.5, and the fourth one lands.
    for (int i = 0; i < 4; ++i) f.world.RunUpdate(0.25f);
    ASSERT_EQ(firstLandings, 1);
    f.view.OnSpawned(f.pool);  // taken from the pool again
    EXPECT_FALSE(f.view.isActive);
    f.world.RunUpdate(0.25f);
    EXPECT_EQ(firstLandings, 1);
    f.Shoot(Straight(0.5f), {0, 0, 0}, {0, 2, 0});
    // Time left over from the first flight would start this one part of the way along, or at its
    // end.
    EXPECT_EQ(f.view.currentTime, 0);
    for (int i = 0; i < 4; ++i) f.world.RunUpdate(0.25f);
    EXPECT_EQ(f.landings, 1);
    EXPECT_EQ(firstLandings, 1);
    EXPECT_EQ(f.pool.given.size(), 2u);
}

// Gives the object a particle system that dies out by itself: it emits for the given time without
// looping, and each particle lives equally long, so the last one is gone after about twice that
// time.
engine::render::ParticleSystem& AddParticles(engine::scene::SceneObject& o, float lifetime) {
    auto& ps = o.AddComponent<engine::render::ParticleSystem>();
    ps.simulation.settings.looping = false;
    ps.simulation.settings.duration = lifetime;
    ps.simulation.settings.lifetime = {lifetime, lifetime};
    ps.simulation.settings.rate = 50;
    return ps;
}

TEST(VFXView, TakesItsObjectsParticlesAndGoesBackWhenTheyAreGone) {
    engine::scene::World world;
    auto& object = world.CreateObject("hit");
    auto& particles = AddParticles(object, 0.2f);
    auto& vfx = object.AddComponent<VFXView>();
    CountingPool pool;
    // The particle system has to be on the object by now, because spawning is when the view looks
    // it up.
    vfx.OnSpawned(pool);
    EXPECT_EQ(vfx.particle, &particles);
    vfx.Play();
    world.RunUpdate(0.05f);
    EXPECT_TRUE(pool.given.empty());
    // Emission and lifetime of 0.2 s each end after about 0.4 s, or 8 frames. The limit of 40
    // keeps a view that never returns from hanging the test.
    for (int i = 0; i < 40 && pool.given.empty(); ++i) world.RunUpdate(0.05f);
    ASSERT_EQ(pool.given.size(), 1u);
    EXPECT_FALSE(vfx.isActive);
    EXPECT_FALSE(particles.IsAlive());
}

TEST(MultiVFXEffect, StaysWhileAPartLivesAndIsPooledOnTheFrameAfterTheLastEnds) {
    engine::scene::World world;
    auto& root = world.CreateObject("burst");
    auto& flash = AddParticles(world.CreateObject("flash", root.Transform()), 0.1f);
    auto& ring = AddParticles(world.CreateObject("ring", root.Transform()), 0.1f);
    auto& effect = root.AddComponent<MultiVFXEffect>();
    CountingPool pool;
    // Spawning gathers the particle systems of the two child objects, so the children are built
    // first.
    effect.OnSpawned(pool);
    ASSERT_EQ(effect.effectCompoments.size(), 2u);
    effect.Play();
    world.RunUpdate(0.02f);
    flash.Stop(false, true);
    world.RunUpdate(0.02f);
    EXPECT_TRUE(pool.given.empty()) << "the ring is still alive";
    ring.Stop(false, true);
    // Stopping the last part returns nothing by itself; the effect looks at its parts once a frame
    // and finds them dead in the next one.
    EXPECT_TRUE(pool.given.empty());
    world.RunUpdate(0.02f);
    ASSERT_EQ(pool.given.size(), 1u);
    world.RunUpdate(0.02f);
    EXPECT_EQ(pool.given.size(), 1u) << "given back once";

    // Reused: played again, it lives again.
    effect.OnSpawned(pool);
    // The parts were stopped and cleared above. Unless playing restarts them, the next frame would
    // find them dead and return the effect a second time.
    effect.Play();
    world.RunUpdate(0.02f);
    EXPECT_EQ(pool.given.size(), 1u);
    EXPECT_TRUE(effect.isActive);
}

}  // namespace

namespace {

// Every shipped projectile and effect template reads with the views registered, each effect is
// one of the pooled effect views, and each projectile a ProjectileView.
TEST(CombatViews, TheShippedTemplatesRead) {
    engine::scene::ComponentRegistry registry;
    registry.Register<engine::render::ParticleSystem>("ParticleSystem");
    registry.Register<engine::render::SpriteRenderer>("SpriteRenderer");
    // The component names must be registered before templates are read, as the reader resolves
    // them through this registry.
    RegisterCombatViews(registry);
    engine::scene::TemplateReader reader(REELBOUND_DATA_DIR, registry);
    engine::scene::World world;
    std::size_t effects = 0, projectiles = 0;
    for (const char* folder : {"vfx", "projectiles"}) {
        for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(REELBOUND_DATA_DIR) / "templates" / folder)) {
            const std::string reference = std::string("templates/") + folder + "/" + e.path().filename().string();
            engine::scene::TemplatePtr t;
            // An assertion rather than an expectation: without a template there is nothing to
            // instantiate, so the test ends here and names the one that failed.
            ASSERT_NO_THROW(t = reader.Load(reference)) << reference;
            auto& object = engine::scene::Instantiate(world, registry, *t);
            // Converted to a string because comparing the two character pointers would compare
            // addresses.
            if (std::string(folder) == "vfx") {
                ++effects;
                EXPECT_NE(object.GetComponent<VFXView>(), nullptr) << reference;
            } else {
                ++projectiles;
                EXPECT_NE(object.GetComponent<ProjectileView>(), nullptr) << reference;
            }
        }
    }
    // Lower bounds keep an empty or misplaced folder from passing unnoticed, while new templates
    // can be added without touching the test.
    EXPECT_GE(effects, 14u);
    EXPECT_GE(projectiles, 8u);
}

}  // namespace
