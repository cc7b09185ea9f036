/*
 * Answers questions about a unit id by looking it up in the shared UnitsConfig and forwarding to
 * the UnitAsset found there. Nothing is cached or changed, so the order of calls does not matter.
 * An id without a definition gives an empty string, ClassType::None or an empty list instead of an
 * error, so a caller that must tell "unknown" from "empty" asks Has first.
 */
#include "game/battle/units_character_definitions.h"

namespace game::battle {

std::string UnitsCharacterDefinitions::UnitName(std::string_view id) const {
    const UnitAsset* asset = _units.Find(id);
    return asset ? asset->unitName : std::string();
}

model::ClassType UnitsCharacterDefinitions::UnitClass(std::string_view id) const {
    const UnitAsset* asset = _units.Find(id);
    return asset ? asset->unitClass : model::ClassType::None;
}

std::vector<combat::UnitAbility> UnitsCharacterDefinitions::GetAllAbilities(std::string_view id) const {
    const UnitAsset* asset = _units.Find(id);
    return asset ? asset->GetAllAbilities() : std::vector<combat::UnitAbility>{};
}

std::vector<combat::UnitAbility> UnitsCharacterDefinitions::GetAllAbilities(std::string_view id, int tier,
                                                                            bool addAutoAttack) const {
    const UnitAsset* asset = _units.Find(id);
    return asset ? asset->GetAllAbilities(tier, addAutoAttack) : std::vector<combat::UnitAbility>{};
}

std::vector<combat::UnitAbility> UnitsCharacterDefinitions::GetAllAbilitiesPerTier(std::string_view id,
                                                                                   int tier) const {
    const UnitAsset* asset = _units.Find(id);
    return asset ? asset->GetAllAbilitiesPerTier(tier) : std::vector<combat::UnitAbility>{};
}

// Takes the asset's Abilities() list, not one of the GetAllAbilities results the methods above
// return.
std::vector<combat::UnitAbility> UnitsCharacterDefinitions::GetActiveAbilities(std::string_view id) const {
    const UnitAsset* asset = _units.Find(id);
    return asset ? asset->Abilities() : std::vector<combat::UnitAbility>{};
}

}  // namespace game::battle
