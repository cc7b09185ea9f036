#pragma once
#include <optional>
#include <span>
#include <string_view>

#include "game/combat/abilities/ability_asset.h"
#include "game/combat/abilities/ability_interfaces.h"

namespace game::combat {

// One ability on a unit's definition: which slot, which definition, from which zero-based tier.
struct UnitAbility {
    AbilityID abilityID = AbilityID::BaseAttack;
    AbilityAssetPtr asset;
    int tier = 0;
};

// The first entry of `abilitiesData` with that id, or null.
const AbilityData* FindAbilityData(std::span<const AbilityData> abilitiesData, AbilityID id);

// The first entry of `abilities` with no data in `abilitiesData`; none when every one has data.
// A unit definition loader rejects such a unit.
std::optional<AbilityID> FindAbilityWithoutData(std::span<const UnitAbility> abilities,
                                                std::span<const AbilityData> abilitiesData);

// A unit's ability instances, one per entry of `abilities` (already filtered by tier, base
// attack included), each made by its asset with the unit's data for its ID. An entry without
// data or without an asset is left out with an error in the log, so its ID then behaves as one
// that no instance carries. Unit definitions are checked for this at load.
AbilityList BuildAbilityInstances(std::string_view unitName, std::span<const UnitAbility> abilities,
                                  std::span<const AbilityData> abilitiesData, IAbilityEntry& entry);

}  // namespace game::combat
