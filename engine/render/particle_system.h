#pragma once
#include <string>
#include <vector>

#include "engine/render/particle_simulation.h"
#include "engine/render/world_drawable.h"

namespace engine::render {

// A particle effect in the world (hits, sparks, dust). Play, Stop and IsAlive act on the
// systems of child objects too unless told otherwise, so an effect built of several systems is
// handled as one; pooled effects ask IsAlive to know when to go back to their pool.
class ParticleSystem : public WorldDrawable {
public:
    ParticleSimulation simulation;
    std::string sprite;  // empty: soft square particles
    int rasterSize = 64;
    bool playOnAwake = true;
    bool useUnscaledTime = false;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, bool clear = false);
    bool IsAlive(bool withChildren = true) const;
    bool IsPlaying() const { return simulation.IsPlaying(); }

    void OnEnable() override;
    void Update(float dt) override;
    void DrawWorld(Painter& painter, const CameraView& camera, TextureCache& textures) override;
    void FromJson(scene::FieldReader& fields) override;

private:
    std::vector<Quad> _quads;
};

}  // namespace engine::render
