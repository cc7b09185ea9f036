/*
 * Flies a pooled projectile from a start to a final position and reports its arrival. Shoot stores
 * the flight and places the view, Update advances it through Step, and Arrive plays the optional
 * effect, runs the release callback and returns the view to its pool. isActive gates the flight,
 * so Step does nothing before Shoot or after arrival.
 */
#include "game/combat/views/projectile_view.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace game::combat {

void ProjectileView::OnSpawned(IMemoryPool& memoryPool) {
    _pool = &memoryPool;
    // A reused view starts clean: no flight, no callback of its previous shot.
    isActive = false;
    currentTime = 0;
    data = {};
}

void ProjectileView::OnDespawned() {
    _pool = nullptr;
    isActive = false;
    // Frees whatever the callback captured while the view waits in the pool.
    data.ReleaseCallback = nullptr;
}

void ProjectileView::Despawn() {
    isActive = false;
    if (_pool != nullptr) _pool->Despawn(*this);
}

void ProjectileView::Shoot(const ProjectileData& projectileData) {
    data = projectileData;
    isActive = true;
    currentTime = 0;
    Transform().SetPosition(data.InitPosition);
}

void ProjectileView::Update(float deltaTime) { Step(deltaTime); }

void ProjectileView::Step(float deltaTime) {
    if (!isActive) return;
    auto& transform = Transform();
    const Vec3 position = transform.Position();
    // Tests the position left by the previous step, so the view is placed at its target in one
    // step and arrives in the next.
    if (engine::scene::Distance(position, data.FinalPosition) <= kArrivalDistance) {
        Arrive();
        return;
    }
    const float t = currentTime / parameters.duration;
    // Only the straight path is clamped; the curves receive the raw t. With duration 2 and
    // currentTime 0.5, t is 0.25: a quarter of the way, then scaled per axis by the curves.
    const float along = std::clamp(t, 0.0f, 1.0f);
    Vec3 next = data.InitPosition + (data.FinalPosition - data.InitPosition) * along;
    next.x *= parameters.motionXCurve.Evaluate(t);
    next.y *= parameters.motionYCurve.Evaluate(t);
    next.z *= parameters.motionZCurve.Evaluate(t);
    transform.SetPosition(next);
    currentTime += deltaTime;
}

void ProjectileView::Arrive() {
    auto& transform = Transform();
    if (!parameters.triggerVfx.Empty() && _views != nullptr) {
        if (IPooledView* effect = _views->Spawn(parameters.triggerVfx, transform.Position(), transform.Rotation()))
            effect->Play();
    }
    isActive = false;
    // Taken out first: the callback may shoot again through a view that is this one once pooled.
    const auto callback = std::move(data.ReleaseCallback);
    data.ReleaseCallback = nullptr;
    if (callback) callback();
    Despawn();
}

}  // namespace game::combat
