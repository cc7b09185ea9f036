/*
 * Runs a pooled particle effect from Play until its particles have died, when the per-frame check
 * hands the view back to its pool.
 */
#include "game/combat/views/vfx_view.h"

#include "engine/render/particle_system.h"
#include "engine/scene/scene_object.h"

namespace game::combat {

void VFXView::Awake() {
    if (particle == nullptr) particle = GetComponent<engine::render::ParticleSystem>();
    isActive = true;
}

void VFXView::Update(float) { CheckAlive(); }

void VFXView::CheckAlive() {
    if (isActive && particle != nullptr && !particle->IsAlive(true)) Despawn();
}

void VFXView::Play() {
    if (particle == nullptr) return;
    isActive = true;
    particle->Play(true);
}

void VFXView::Stop() {
    if (particle != nullptr) particle->Stop(true);
}

void VFXView::Despawn() {
    // Cleared first, so that CheckAlive does not despawn the same view again on later frames.
    isActive = false;
    if (_pool != nullptr) _pool->Despawn(*this);
    if (particle != nullptr) particle->Stop(true);
}

}  // namespace game::combat
