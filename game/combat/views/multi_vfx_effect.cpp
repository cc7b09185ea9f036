/*
 * Runs several particle systems as one effect: Awake settles the list, Play starts the parts, and
 * CheckAlive despawns once none is alive. Null entries are skipped.
 */
#include "game/combat/views/multi_vfx_effect.h"

#include <algorithm>

#include "engine/render/particle_system.h"
#include "engine/scene/scene_object.h"

namespace game::combat {

void MultiVFXEffect::Awake() {
    VFXView::Awake();
    if (effectCompoments.empty()) effectCompoments = GameObject().GetComponentsInChildren<engine::render::ParticleSystem>(true);
}

void MultiVFXEffect::Play() {
    isActive = true;
    for (auto* part : effectCompoments)
        if (part != nullptr) part->Play(false);  // each part is on the list itself
}

void MultiVFXEffect::CheckAlive() {
    // any_of is false for an empty list, so without this exit an effect with no parts would
    // despawn at its first check.
    if (!isActive || effectCompoments.empty()) return;
    const bool anyAlive = std::any_of(effectCompoments.begin(), effectCompoments.end(),
                                      [](const auto* part) { return part != nullptr && part->IsAlive(true); });
    if (!anyAlive) Despawn();
}

}  // namespace game::combat
