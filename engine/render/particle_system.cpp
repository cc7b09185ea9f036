/*
 * Ties a particle simulation to a scene object: fields come from JSON, the object's position feeds
 * each step, and the living particles are drawn as camera-facing quads. Play, Stop and IsAlive
 * either touch this system's simulation alone or go through the systems found in the hierarchy.
 * The simulation holds the state, while the quad list is only scratch space refilled at each draw.
 */
#include "engine/render/particle_system.h"

#include "engine/render/raster_size.h"
#include "engine/scene/field_reader.h"
#include "engine/scene/math_fields.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_fields.h"

namespace engine::render {

void ParticleSystem::Play(bool withChildren) {
    if (!withChildren) {
        simulation.Play();
        return;
    }
    for (auto* p : GameObject().GetComponentsInChildren<ParticleSystem>(true)) p->simulation.Play();
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    if (!withChildren) {
        simulation.Stop(clear);
        return;
    }
    for (auto* p : GameObject().GetComponentsInChildren<ParticleSystem>(true)) p->simulation.Stop(clear);
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (!withChildren) return simulation.IsAlive();
    // One living system is enough, so an effect counts as finished only when all the systems found
    // have stopped emitting and have no particles left.
    for (auto* p : GameObject().GetComponentsInChildren<ParticleSystem>(true)) {
        if (p->simulation.IsAlive()) return true;
    }
    return false;
}

void ParticleSystem::OnEnable() {
    // Starts this system alone, without going through the children.
    if (playOnAwake) simulation.Play();
}

// The current position is passed on each step, so in world space a moving emitter leaves its
// particles behind, while in local space they follow it.
void ParticleSystem::Update(float dt) { simulation.Simulate(dt, GameObject().Transform().Position()); }

void ParticleSystem::DrawWorld(Painter& painter, const CameraView& camera, TextureCache& textures) {
    const auto& particles = simulation.Particles();
    if (particles.empty()) return;
    // Without a sprite the texture is null and the quads are filled with plain colour.
    TexturePtr tex = sprite.empty() ? nullptr : textures.Load(sprite, rasterSize, rasterSize);
    Vec3 emitter = GameObject().Transform().Position();
    // Clearing keeps the vector's capacity, so later frames seldom need to allocate.
    _quads.clear();
    _quads.reserve(particles.size());
    for (const auto& p : particles) {
        Vec3 s = WorldToScreen(camera, simulation.WorldPosition(p, emitter));
        // Anything nearer than the near plane, or behind the camera, is dropped before its depth
        // is used for the size.
        if (s.z < camera.nearClip) continue;
        // Half the side in output pixels. Size 0.2 at 100 pixels per unit and painter scale 2
        // gives 20, so the quad is 40 pixels wide.
        float half = simulation.CurrentSize(p) * camera.PixelsPerUnit(s.z) * 0.5f * painter.Scale();
        // Quads no more than a tenth of a pixel wide are not worth sending.
        if (half <= 0.05f) continue;
        Color32 col = simulation.CurrentColor(p).ToColor32();
        if (col.a == 0) continue;
        ui::Vec2 c = painter.ToPixels(ui::Vec2{s.x, s.y});
        _quads.push_back({{c.x - half, c.y - half, 2 * half, 2 * half}, col, p.rotation});
    }
    painter.DrawQuads(tex.get(), _quads);
}

namespace {

// A single number becomes a fixed value, so 3 gives {3, 3}, while [1, 2] gives a random value
// between the two. The ends are not reordered; a reversed pair later yields its first number.
FloatRange ReadRange(const data::Field& v) {
    if (v.IsNumber()) {
        const float x = v.AsFloat();
        return {x, x};
    }
    if (!v.IsArray()) v.Fail("expected a number or [min, max], found " + std::string(v.KindName()));
    const auto ends = v.Elements(2, "a number or [min, max]");
    return {ends[0].AsFloat(), ends[1].AsFloat()};
}

ParticleBurst ReadBurst(const data::Field& v) {
    v.RejectUnknown({"time", "count"});
    return {v.Get<float>("time"), v.Get<int>("count", data::NonNegative<int>())};
}

}  // namespace

void ParticleSystem::FromJson(scene::FieldReader& f) {
    ReadSortingFields(f);
    auto& s = simulation.settings;
    f.Read("sprite", sprite);
    ReadRasterSize(f, rasterSize);
    f.Read("playOnAwake", playOnAwake);
    f.Read("duration", s.duration);
    f.Read("looping", s.looping);
    auto range = [&](const char* key, FloatRange& r) {
        // A missing key leaves the range as it was.
        if (auto v = f.Find(key)) r = f.Guard([&] { return ReadRange(*v); });
    };
    range("lifetime", s.lifetime);
    range("speed", s.speed);
    range("size", s.size);
    range("rotation", s.rotation);
    range("angularSpeed", s.angularSpeed);
    f.Read("startColor", s.startColor);
    f.Read("rate", s.rate);
    f.Read("maxParticles", s.maxParticles, data::NonNegative<int>());
    f.Read("gravity", s.gravity);
    f.Read("direction", s.direction);
    f.Read("spread", s.spreadDegrees);
    f.Read("radius", s.radius);
    if (auto b = f.Find("bursts")) {
        // The list is built aside and then replaces the old bursts as a whole, not added to them.
        // Order in the file is free, since Play sorts by time.
        s.bursts = f.Guard([&] {
            std::vector<ParticleBurst> bursts;
            for (const data::Field& e : b->Elements()) bursts.push_back(ReadBurst(e));
            return bursts;
        });
    }
    if (auto v = f.Find("sizeOverLife")) {
        // Values are factors on the particle's own size: [[0, 1], [1, 0]] shrinks it steadily, to
        // half size at half its life.
        s.sizeOverLife = f.Guard([&] {
            std::vector<std::pair<float, float>> keys;
            for (const data::Field& k : v->Elements()) {
                const auto tv = k.Elements(2, "[t, value]");
                keys.emplace_back(tv[0].AsFloat(), tv[1].AsFloat());
            }
            return ParticleCurve::Linear(keys);
        });
    }
    if (auto v = f.Find("colorOverLife")) {
        // Keys multiply the start colour, so a white key leaves it unchanged.
        s.colorOverLife = f.Guard([&] {
            std::vector<std::pair<float, ui::Color>> keys;
            for (const data::Field& k : v->Elements()) {
                const auto tc = k.Elements(2, "[t, colour]");
                keys.emplace_back(tc[0].AsFloat(), tc[1].As<ui::Color>());
            }
            return ParticleGradient::Linear(keys);
        });
    }
    f.Read("space", s.space);
}

}  // namespace engine::render
