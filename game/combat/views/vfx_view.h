#pragma once
#include "engine/scene/component.h"
#include "game/combat/abilities/view_spawner.h"

namespace engine::render {
class ParticleSystem;
}

namespace game::combat {

// A pooled particle effect. It takes its own object's particle system when none is set, and
// goes back to its pool on the first frame its particles (children included) are all gone.
//   Play     when it has a particle system: active, and the system played
//   Despawn  inactive, back to its pool, then the system stopped (children included)
class VFXView : public engine::scene::Component, public IPooledView {
public:
    engine::render::ParticleSystem* particle = nullptr;
    bool isActive = true;

    void Awake() override;
    void Update(float deltaTime) override;

    // IPooledView
    void OnSpawned(IMemoryPool& memoryPool) override { _pool = &memoryPool; }
    void OnDespawned() override { _pool = nullptr; }
    void Despawn() override;
    void Play() override;
    void Stop() override;

protected:
    // The per-frame check: gone once the particles are.
    virtual void CheckAlive();
    IMemoryPool* Pool() const { return _pool; }

private:
    IMemoryPool* _pool = nullptr;
};

}  // namespace game::combat
