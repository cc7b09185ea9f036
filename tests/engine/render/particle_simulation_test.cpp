/*
 * Steps a particle simulation by hand and checks emission, ageing, movement and the looks over a
 * lifetime. Settings are written first, Play starts emission, and each Simulate call takes a time
 * step and the emitter's position. A system that no longer plays still counts as alive while
 * particles remain. Fixed values, given as ranges with equal ends, keep the random draws out of
 * most tests.
 */
#include "engine/render/particle_simulation.h"

#include <gtest/gtest.h>

namespace engine::render {
namespace {

TEST(Particles, RateAndBurstsEmitTheRightCounts) {
    ParticleSimulation s;
    s.settings.rate = 100;
    s.settings.lifetime = {10, 10};
    s.settings.duration = 1;
    s.settings.looping = false;
    // The bursts are listed out of time order on purpose: both must still fire.
    s.settings.bursts = {{0.5f, 20}, {0, 5}};
    s.Play();
    // Thirty steps make half a second: 50 particles from the rate, plus the bursts of 5 and 20.
    for (int i = 0; i < 30; ++i) s.Simulate(1.0f / 60, {});
    EXPECT_EQ(s.Particles().size(), 5u + 20u + 50u);
    for (int i = 0; i < 60; ++i) s.Simulate(1.0f / 60, {});
    EXPECT_FALSE(s.IsPlaying());
    // The steps reach 1.5 seconds, but emission ends at the duration of 1: 100 from the rate and
    // 25 from bursts. With a lifetime of 10 none has died yet.
    EXPECT_EQ(s.Particles().size(), 125u);
    EXPECT_TRUE(s.IsAlive());
}

TEST(Particles, DieAfterTheirLifetimeAndTheSystemStopsBeingAlive) {
    ParticleSimulation s;
    s.settings.rate = 0;
    s.settings.bursts = {{0, 200}};
    s.settings.lifetime = {0.5f, 0.5f};
    s.settings.looping = false;
    s.Play();
    s.Simulate(0.1f, {});
    EXPECT_EQ(s.Particles().size(), 200u);
    s.Simulate(0.5f, {});
    EXPECT_TRUE(s.Particles().empty());
    s.Simulate(1, {});
    EXPECT_FALSE(s.IsAlive());
}

TEST(Particles, MaxParticlesCapsAndStopClears) {
    ParticleSimulation s;
    s.settings.rate = 10000;
    s.settings.maxParticles = 50;
    s.settings.lifetime = {5, 5};
    s.Play();
    s.Simulate(1, {});
    EXPECT_EQ(s.Particles().size(), 50u);
    // The particles would live 5 seconds, so the system is dead at once only because true also
    // discards them.
    s.Stop(true);
    EXPECT_FALSE(s.IsAlive());
}

TEST(Particles, GravityAndSpaces) {
    ParticleSimulation s;
    s.settings.rate = 0;
    s.settings.bursts = {{0, 1}};
    s.settings.speed = {0, 0};
    s.settings.gravity = {0, -10, 0};
    s.settings.lifetime = {5, 5};
    s.settings.space = SimulationSpace::Local;
    s.Play();
    s.Simulate(0.01f, {0, 0, 0});  // born at the end of this step
    s.Simulate(0.5f, {0, 0, 0});
    const Particle& p = s.Particles()[0];
    // With no starting speed, gravity alone counts: -10 x 0.5 = -5.
    EXPECT_NEAR(p.velocity.y, -5, 1e-4);
    // Local particles move with their emitter, world ones stay where they were born.
    EXPECT_NEAR(s.WorldPosition(p, {100, 0, 0}).x, 100, 1e-4);
    ParticleSimulation w;
    w.settings = s.settings;
    w.settings.space = SimulationSpace::World;
    w.Play();
    // Born with the emitter at x = 7, the particle must stay there when the emitter is later said
    // to be at 100.
    w.Simulate(0.1f, {7, 0, 0});
    EXPECT_NEAR(w.WorldPosition(w.Particles()[0], {100, 0, 0}).x, 7, 1e-4);
}

TEST(Particles, SizeAndColourOverLife) {
    ParticleSimulation s;
    s.settings.sizeOverLife = ParticleCurve::Linear({{0, 1}, {1, 0}});
    s.settings.colorOverLife = ParticleGradient::Linear({{0, ui::Color::White()}, {1, ui::Color::White().WithAlpha(0)}});
    // The particle is made by hand at half its life, so the size is 2 x 0.5 = 1 and the alpha 0.5.
    Particle p;
    p.size = 2;
    p.lifetime = 2;
    p.age = 1;
    EXPECT_FLOAT_EQ(s.CurrentSize(p), 1);
    EXPECT_FLOAT_EQ(s.CurrentColor(p).a, 0.5f);
}

TEST(Particles, EmissionDrawsFromItsOwnGenerator) {
    // Two systems with the same seed make the same particles: nothing shared moved in between.
    ParticleSimulation a(7), b(7);
    // The first system runs completely before the second, so a generator shared by both would give
    // the second other speeds from the range 1 to 5.
    for (auto* s : {&a, &b}) {
        s->settings.speed = {1, 5};
        s->settings.bursts = {{0, 10}};
        s->Play();
        s->Simulate(0.01f, {});
    }
    for (std::size_t i = 0; i < 10; ++i) EXPECT_EQ(a.Particles()[i].velocity, b.Particles()[i].velocity);
}

}  // namespace
}  // namespace engine::render
