#include "engine/render/particle_system.h"

#include "engine/scene/field_reader.h"
#include "engine/scene/math_json.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_json.h"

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
    for (auto* p : GameObject().GetComponentsInChildren<ParticleSystem>(true)) {
        if (p->simulation.IsAlive()) return true;
    }
    return false;
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) simulation.Play();
}

void ParticleSystem::Update(float dt) { simulation.Simulate(dt, GameObject().Transform().Position()); }

void ParticleSystem::DrawWorld(Painter& painter, const CameraView& camera, TextureCache& textures) {
    const auto& particles = simulation.Particles();
    if (particles.empty()) return;
    TexturePtr tex = sprite.empty() ? nullptr : textures.Load(sprite, rasterSize, rasterSize);
    Vec3 emitter = GameObject().Transform().Position();
    _quads.clear();
    _quads.reserve(particles.size());
    for (const auto& p : particles) {
        Vec3 s = WorldToScreen(camera, simulation.WorldPosition(p, emitter));
        if (s.z < camera.nearClip) continue;
        float half = simulation.CurrentSize(p) * camera.PixelsPerUnit(s.z) * 0.5f * painter.Scale();
        if (half <= 0.05f) continue;
        Color32 col = simulation.CurrentColor(p).ToColor32();
        if (col.a == 0) continue;
        ui::Vec2 c = painter.ToPixels(ui::Vec2{s.x, s.y});
        _quads.push_back({{c.x - half, c.y - half, 2 * half, 2 * half}, col, p.rotation});
    }
    painter.DrawQuads(tex.get(), _quads);
}

void ParticleSystem::FromJson(scene::FieldReader& f) {
    ReadSortingFields(f);
    auto& s = simulation.settings;
    f.Read("sprite", sprite);
    f.Read("rasterSize", rasterSize);
    f.Read("playOnAwake", playOnAwake);
    f.Read("duration", s.duration);
    f.Read("looping", s.looping);
    auto range = [&](const char* key, FloatRange& r) {
        if (const auto* v = f.Raw(key)) {
            if (v->is_number()) r = {v->get<float>(), v->get<float>()};
            else if (v->is_array() && v->size() == 2) r = {(*v)[0].get<float>(), (*v)[1].get<float>()};
            else f.Fail(key, "expected a number or [min, max]");
        }
    };
    range("lifetime", s.lifetime);
    range("speed", s.speed);
    range("size", s.size);
    range("rotation", s.rotation);
    range("angularSpeed", s.angularSpeed);
    f.Read("startColor", s.startColor);
    f.Read("rate", s.rate);
    f.Read("maxParticles", s.maxParticles);
    f.Read("gravity", s.gravity);
    f.Read("direction", s.direction);
    f.Read("spread", s.spreadDegrees);
    f.Read("radius", s.radius);
    if (const auto* b = f.Raw("bursts")) {
        s.bursts.clear();
        for (const auto& e : *b) s.bursts.push_back({e.at("time").get<float>(), e.at("count").get<int>()});
    }
    if (const auto* v = f.Raw("sizeOverLife")) {
        s.sizeOverLife.keys.clear();
        for (const auto& k : *v) s.sizeOverLife.keys.push_back({k.at(0).get<float>(), k.at(1).get<float>()});
    }
    if (const auto* v = f.Raw("colorOverLife")) {
        s.colorOverLife.keys.clear();
        for (const auto& k : *v) s.colorOverLife.keys.push_back({k.at(0).get<float>(), k.at(1).get<ui::Color>()});
    }
    std::string space;
    if (f.Read("space", space)) s.space = space == "World" ? SimulationSpace::World : SimulationSpace::Local;
}

}  // namespace engine::render
