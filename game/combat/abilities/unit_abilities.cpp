/*
 * Turns a unit's ability entries into instances by pairing each with the data that has the same
 * ID. BuildAbilityInstances skips an entry it cannot pair and goes on, so the result can be
 * shorter than the input and positions need not correspond. FindAbilityWithoutData finds such a
 * gap without building anything.
 */
#include "game/combat/abilities/unit_abilities.h"

#include "engine/log/log.h"
#include "game/combat/abilities/ability_abstract.h"
#include "game/combat/log_texts.h"

namespace game::combat {

const AbilityData* FindAbilityData(std::span<const AbilityData> abilitiesData, AbilityID id) {
    // Iterates by reference because the returned address must point into the caller's array, and
    // it is valid only as long as that array.
    for (const AbilityData& d : abilitiesData)
        if (d.id == id) return &d;
    return nullptr;
}

std::optional<AbilityID> FindAbilityWithoutData(std::span<const UnitAbility> abilities,
                                                std::span<const AbilityData> abilitiesData) {
    for (const UnitAbility& a : abilities)
        if (FindAbilityData(abilitiesData, a.abilityID) == nullptr) return a.abilityID;
    return std::nullopt;
}

AbilityList BuildAbilityInstances(std::string_view unitName, std::span<const UnitAbility> abilities,
                                  std::span<const AbilityData> abilitiesData, IAbilityEntry& entry) {
    AbilityList instances;
    instances.reserve(abilities.size());
    for (const UnitAbility& ability : abilities) {
        const std::string_view idName = engine::data::EnumToName(ability.abilityID);
        // Tested first, so an entry lacking both asset and data logs only the missing asset.
        if (!ability.asset) {
            engine::log::Error(log_texts::kAbilityWithoutAsset, unitName, idName);
            continue;
        }
        const AbilityData* data = FindAbilityData(abilitiesData, ability.abilityID);
        if (data == nullptr) {
            engine::log::Error(log_texts::kAbilityWithoutData, unitName, idName);
            continue;
        }
        // A null result is dropped without a log entry.
        if (auto instance = ability.asset->GetAbility(entry, *data)) instances.push_back(std::move(instance));
    }
    return instances;
}

}  // namespace game::combat
