#pragma once
#include "game/combat/effects/effect.h"
#include "game/combat/stats/formula.h"

namespace game::combat {

// Raises the target's Health points by Default(mods, HealValue), cut at the maximum.
class EffectHeal final : public EffectAbstract {
public:
    using EffectAbstract::EffectAbstract;
    void Apply() override;
    void Dispose() override {}

private:
    DefaultFormula _formula;
};

}  // namespace game::combat
