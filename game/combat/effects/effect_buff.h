#pragma once
#include "game/combat/effects/effect.h"

namespace game::combat {

// Adds its modifications to the target on each application; Dispose removes one copy per
// application, so a timed buff leaves the target's stats as they were.
class EffectBuff final : public EffectAbstract {
public:
    using EffectAbstract::EffectAbstract;
    void Apply() override;
    void Dispose() override;
    int Applications() const { return _applications; }

private:
    int _applications = 0;
};

}  // namespace game::combat
