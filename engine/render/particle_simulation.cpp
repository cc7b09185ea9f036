/*
 * Steps a set of particles through emission, motion and death. Play resets the cycle, then each
 * Simulate call first ages and moves the living, then emits from bursts and the steady rate
 * through Emit. Particles therefore start at age 0 and first move on the following step. Size and
 * colour over life are not stored but worked out on request from age divided by lifetime.
 */
#include "engine/render/particle_simulation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::render {

ParticleCurve ParticleCurve::Linear(const std::vector<std::pair<float, float>>& keys) {
    std::vector<animation::Keyframe> k;
    for (const auto& [t, v] : keys) k.push_back({t, v});
    return {animation::AnimationCurve::PiecewiseLinear(std::move(k))};
}

ParticleGradient ParticleGradient::Linear(const std::vector<std::pair<float, ui::Color>>& keys) {
    std::vector<animation::Keyframe> r, g, b, a;
    for (const auto& [t, c] : keys) {
        r.push_back({t, c.r});
        g.push_back({t, c.g});
        b.push_back({t, c.b});
        a.push_back({t, c.a});
    }
    using animation::AnimationCurve;
    return {AnimationCurve::PiecewiseLinear(std::move(r)), AnimationCurve::PiecewiseLinear(std::move(g)),
            AnimationCurve::PiecewiseLinear(std::move(b)), AnimationCurve::PiecewiseLinear(std::move(a))};
}

ui::Color ParticleGradient::Evaluate(float t) const {
    // The alpha curve stands for all four, since Linear gives each channel the same key times.
    if (a.Empty()) return ui::Color::White();
    return {r.Evaluate(t), g.Evaluate(t), b.Evaluate(t), a.Evaluate(t)};
}

void ParticleSimulation::Play() {
    // Playing again while already emitting changes nothing; the cycle is not restarted.
    if (_playing) return;
    // Simulate walks the bursts with a single forward index, so they must be in time order. Bursts
    // added while playing are not sorted until a later Play from the stopped state.
    std::stable_sort(settings.bursts.begin(), settings.bursts.end(),
                     [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
    _playing = true;
    _cycleTime = 0;
    _emitDebt = 0;
    _nextBurst = 0;
}

void ParticleSimulation::Stop(bool clear) {
    _playing = false;
    if (clear) _particles.clear();
}

float ParticleSimulation::Draw(const FloatRange& r) {
    // An equal or reversed range yields min without using the generator, so [5, 2] gives 5.
    if (r.max <= r.min) return r.min;
    return std::uniform_real_distribution<float>(r.min, r.max)(_rng);
}

Vec3 ParticleSimulation::RandomDirection() {
    Vec3 axis = settings.direction;
    float len = axis.Length();
    axis = len > 0 ? axis / len : Vec3{0, 1, 0};
    // A direction inside the cone: tilt by up to the spread, around the axis at a random turn.
    float spread = std::clamp(settings.spreadDegrees, 0.0f, 180.0f) * std::numbers::pi_v<float> / 180.0f;
    // Drawing the cosine evenly, not the angle, spreads directions evenly over the cone's cap
    // instead of crowding its axis. A spread of 25 degrees draws z from about 0.906 to 1.
    float cosMax = std::cos(spread);
    float z = std::uniform_real_distribution<float>(cosMax, 1.0f)(_rng);
    float phi = std::uniform_real_distribution<float>(0, 2 * std::numbers::pi_v<float>)(_rng);
    // Rounding could push 1 - z * z just below zero, and the square root would then be NaN.
    float r = std::sqrt(std::max(0.0f, 1 - z * z));
    // The helper must not be parallel to the axis, or the cross product has no length to divide
    // by.
    Vec3 helper = std::abs(axis.y) < 0.99f ? Vec3{0, 1, 0} : Vec3{1, 0, 0};
    Vec3 u = scene::Cross(axis, helper);
    u = u / u.Length();
    Vec3 v = scene::Cross(axis, u);
    return axis * z + u * (r * std::cos(phi)) + v * (r * std::sin(phi));
}

void ParticleSimulation::Emit(int count, const Vec3& emitter) {
    // At maxParticles the rest of the request is dropped, not queued.
    for (int i = 0; i < count && static_cast<int>(_particles.size()) < settings.maxParticles; ++i) {
        Particle p;
        Vec3 dir = RandomDirection();
        Vec3 offset = settings.radius > 0 ? RandomDirection() * Draw({0, settings.radius}) : Vec3{};
        p.position = (settings.space == SimulationSpace::World ? emitter : Vec3{}) + offset;
        p.velocity = dir * Draw(settings.speed);
        // The floor keeps age / lifetime from dividing by zero.
        p.lifetime = std::max(0.01f, Draw(settings.lifetime));
        p.size = Draw(settings.size);
        p.rotation = Draw(settings.rotation);
        p.angularSpeed = Draw(settings.angularSpeed);
        p.color = settings.startColor;
        _particles.push_back(p);
    }
}

void ParticleSimulation::Simulate(float dt, const Vec3& emitter) {
    if (dt < 0) dt = 0;
    // Age and move; the dead are swapped out (order does not matter for additive sparks).
    for (std::size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle takes the freed slot, so i stays put to have that one aged too.
            p = _particles.back();
            _particles.pop_back();
            continue;
        }
        p.velocity += settings.gravity * dt;
        p.position += p.velocity * dt;
        p.rotation += p.angularSpeed * dt;
        ++i;
    }
    if (!_playing) return;
    const float duration = std::max(settings.duration, 0.01f);
    float remaining = dt;
    // A long step is cut at the cycle's end. With duration 1, cycle time 0.9 and dt 0.3, it runs
    // 0.1, wraps to zero, then runs 0.2, so bursts of both cycles fire.
    while (remaining > 0) {
        float step = std::min(remaining, duration - _cycleTime);
        float end = _cycleTime + step;
        while (_nextBurst < settings.bursts.size() && settings.bursts[_nextBurst].time <= end) {
            Emit(settings.bursts[_nextBurst++].count, emitter);
        }
        _emitDebt += settings.rate * step;
        // The fraction is carried to later steps. At rate 10 and steps of 0.016 each adds 0.16;
        // the seventh reaches 1.12, emits one and keeps 0.12.
        int n = static_cast<int>(_emitDebt);
        _emitDebt -= static_cast<float>(n);
        Emit(n, emitter);
        _cycleTime = end;
        remaining -= step;
        if (_cycleTime >= duration) {
            if (!settings.looping) {
                // Only emission ends here; living particles keep moving in later calls until they
                // die.
                _playing = false;
                return;
            }
            _cycleTime = 0;
            _nextBurst = 0;
        }
    }
}

Vec3 ParticleSimulation::WorldPosition(const Particle& p, const Vec3& emitter) const {
    return settings.space == SimulationSpace::World ? p.position : emitter + p.position;
}

float ParticleSimulation::CurrentSize(const Particle& p) const {
    return p.size * settings.sizeOverLife.Evaluate(p.age / p.lifetime);
}

ui::Color ParticleSimulation::CurrentColor(const Particle& p) const {
    return p.color * settings.colorOverLife.Evaluate(p.age / p.lifetime);
}

}  // namespace engine::render
