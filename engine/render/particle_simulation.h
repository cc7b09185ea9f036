#pragma once
#include <cstdint>
#include <random>
#include <vector>

#include "engine/animation/animation_curve.h"
#include "engine/data/enum_names.h"
#include "engine/scene/math.h"
#include "engine/ui/geometry.h"

namespace engine::render {

using scene::Vec3;

// A value over a particle's life (t in 0..1), keyframed; with no key it is 1.
struct ParticleCurve {
    animation::AnimationCurve curve = animation::AnimationCurve::Constant(0, 1, 1);

    // Straight from key to key, as designer files write it: [[t, value], ...].
    static ParticleCurve Linear(const std::vector<std::pair<float, float>>& keys);
    float Evaluate(float t) const { return curve.Empty() ? 1.0f : curve.Evaluate(t); }
};

// A colour over a particle's life: one keyframed curve per channel, keys at the same times; with
// no key it is white.
struct ParticleGradient {
    animation::AnimationCurve r = animation::AnimationCurve::Constant(0, 1, 1);
    animation::AnimationCurve g = r, b = r, a = r;

    // Straight from key to key: [[t, colour], ...].
    static ParticleGradient Linear(const std::vector<std::pair<float, ui::Color>>& keys);
    ui::Color Evaluate(float t) const;
};

struct FloatRange {
    float min = 1;
    float max = 1;
};

enum class SimulationSpace { Local, World };

struct ParticleBurst {
    float time = 0;  // seconds into the cycle
    int count = 10;
};

// What designers set on a particle system.
struct ParticleSettings {
    float duration = 1;  // one cycle, seconds
    bool looping = true;
    FloatRange lifetime{1, 1};
    FloatRange speed{1, 1};
    FloatRange size{0.2f, 0.2f};    // world units
    FloatRange rotation{0, 0};      // degrees
    FloatRange angularSpeed{0, 0};  // degrees per second
    ui::Color startColor = ui::Color::White();
    float rate = 10;  // particles per second
    std::vector<ParticleBurst> bursts;
    int maxParticles = 1000;
    Vec3 gravity{0, 0, 0};  // world units per second squared
    Vec3 direction{0, 1, 0};
    float spreadDegrees = 25;  // cone half-angle around the direction
    float radius = 0;          // emitted from inside a sphere of this radius
    ParticleCurve sizeOverLife;
    ParticleGradient colorOverLife;
    SimulationSpace space = SimulationSpace::Local;
};

struct Particle {
    Vec3 position;  // world space, or relative to the emitter in local space
    Vec3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 1;
    float rotation = 0;
    float angularSpeed = 0;
    ui::Color color;
};

// The particles of one system, stepped by the frame time. Emission uses its own generator: the
// shared game random must not move because of a spark.
class ParticleSimulation {
public:
    explicit ParticleSimulation(std::uint64_t seed = 1) : _rng(seed) {}

    ParticleSettings settings;

    void Play();
    // Stops emitting; with clear, removes the living particles too.
    void Stop(bool clear = false);
    bool IsPlaying() const { return _playing; }
    // Emitting or with particles left.
    bool IsAlive() const { return _playing || !_particles.empty(); }
    void Emit(int count, const Vec3& emitterPosition);

    // One step; emitterPosition is where the system stands in the world now.
    void Simulate(float dt, const Vec3& emitterPosition);
    void Clear() { _particles.clear(); }

    const std::vector<Particle>& Particles() const { return _particles; }
    // A particle's world position given the emitter's current one.
    Vec3 WorldPosition(const Particle& p, const Vec3& emitterPosition) const;
    float CurrentSize(const Particle& p) const;
    ui::Color CurrentColor(const Particle& p) const;

private:
    float Draw(const FloatRange& r);
    Vec3 RandomDirection();

    std::mt19937 _rng;
    std::vector<Particle> _particles;
    bool _playing = false;
    float _cycleTime = 0;
    float _emitDebt = 0;
    std::size_t _nextBurst = 0;
};

}  // namespace engine::render

// The names templates write.
namespace engine::data {

template <>
struct EnumTable<render::SimulationSpace> {
    static constexpr std::string_view kTypeName = "SimulationSpace";
    static constexpr EnumEntry<render::SimulationSpace> kEntries[] = {
        {render::SimulationSpace::Local, "Local"},
        {render::SimulationSpace::World, "World"},
    };
    static std::span<const EnumEntry<render::SimulationSpace>> Entries() { return kEntries; }
};

}  // namespace engine::data
