#pragma once
#include <array>
#include <utility>

#include "game/combat/effects/effect.h"
#include "game/combat/stats/formula.h"

namespace game::combat {

// Damage over eight (damage, resistance) pairs, evaluated in this order. For each pair, with
// mods the effect's own list and T the target:
//   base   = Default(mods, D)
//   crit   = Modification(mods, CriticalDamage) when Modification(mods, CriticalChance) >= r,
//            r drawn from [0, 100]; else 1. One draw per pair, whether or not D deals anything.
//   taken  = Resistance(T's R) * Resistance(T's GlobalResistance)
//   dealt  = base * crit * Modification(T's GlobalDamage)   (global damage is read from the target)
//   when neither dealt nor taken is exactly 0: T.DecreasePoints(Health, dealt * taken).
// Each element is its own health decrease; negative amounts heal past the maximum.
class EffectDamage final : public EffectAbstract {
public:
    using EffectAbstract::EffectAbstract;

    static constexpr std::array<std::pair<StatType, StatType>, 8> kDamageResistMap{{
        {StatType::PhysicalDamage, StatType::PhysicalResistance},
        {StatType::EarthDamage, StatType::EarthResistance},
        {StatType::FireDamage, StatType::FireResistance},
        {StatType::WaterDamage, StatType::WaterResistance},
        {StatType::WindDamage, StatType::WindResistance},
        {StatType::LightningDamage, StatType::LightningResistance},
        {StatType::AcidDamage, StatType::AcidResistance},
        {StatType::DarknessDamage, StatType::DarknessResistance},
    }};

    void Apply() override;
    void Dispose() override {}

private:
    DefaultFormula _defaultFormula;
    ModificationFormula _modificationFormula;
    ResistanceFormula _resistanceFormula;
};

}  // namespace game::combat
