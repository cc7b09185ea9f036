#pragma once
#include "engine/di/inject.h"
#include "engine/scene/component.h"
#include "game/combat/abilities/view_spawner.h"
#include "game/combat/attacks/projectile_params.h"

namespace game::combat {

// A pooled projectile. Shoot places it at the start; then every frame while active:
//   within 0.1 of the end   the arrival effect (when set) is spawned from the view pool at the
//                           view's position and rotation and played; inactive; the release
//                           callback runs; the view goes back to its pool
//   otherwise               t = currentTime / duration (not clamped); position = start +
//                           (end - start) x clamp(t, 0, 1), each coordinate then multiplied by
//                           its curve at t; currentTime += frame time
// The curves multiply world coordinates, so a curve of 1 throughout flies straight and an arc
// needs anchors away from 0.
class ProjectileView final : public engine::scene::Component, public IPooledView {
public:
    using ConstructInject = engine::di::Inject<IViewSpawner*>;
    void Construct(IViewSpawner* views) { _views = views; }

    ProjectileData data;
    ProjectileParams parameters;
    bool isActive = false;
    float currentTime = 0;

    // IPooledView
    void OnSpawned(IMemoryPool& memoryPool) override;
    void OnDespawned() override;
    void Despawn() override;
    void SetParams(const ProjectileParams& params) override { parameters = params; }
    void Shoot(const ProjectileData& projectileData) override;

    void Update(float deltaTime) override;
    // One frame of flight; what Update does.
    void Step(float deltaTime);

    static constexpr float kArrivalDistance = 0.1f;

private:
    void Arrive();

    IViewSpawner* _views = nullptr;
    IMemoryPool* _pool = nullptr;
};

}  // namespace game::combat
