#pragma once
#include <vector>

#include "game/combat/views/vfx_view.h"

namespace game::combat {

// An effect of several particle systems played together (a flash, a ring and sparks). With no
// parts set it takes every particle system of its object and its children. It stays while any
// part is alive (children included) and goes back to its pool on the first frame none is.
class MultiVFXEffect final : public VFXView {
public:
    std::vector<engine::render::ParticleSystem*> effectCompoments;

    void Awake() override;
    void Play() override;

protected:
    void CheckAlive() override;
};

}  // namespace game::combat
