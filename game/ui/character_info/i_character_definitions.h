#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "game/combat/abilities/unit_abilities.h"
#include "game/model/class_type.h"

namespace game::ui {

// What the character window reads of a character's definition. The battle's unit definitions
// answer it (the interface cannot reach them: the battle draws on the interface, not the other
// way round). An id without a definition answers empty values.
class ICharacterDefinitions {
public:
    virtual ~ICharacterDefinitions() = default;

    virtual bool Has(std::string_view id) const = 0;
    virtual std::string UnitName(std::string_view id) const = 0;
    virtual model::ClassType UnitClass(std::string_view id) const = 0;
    // Actives, passives, then the base attack, whatever their tier.
    virtual std::vector<combat::UnitAbility> GetAllAbilities(std::string_view id) const = 0;
    // The actives unlocked at `tier` in list order, then the base attack when asked.
    virtual std::vector<combat::UnitAbility> GetAllAbilities(std::string_view id, int tier,
                                                             bool addAutoAttack) const = 0;
    // Actives then passives unlocked at `tier`.
    virtual std::vector<combat::UnitAbility> GetAllAbilitiesPerTier(std::string_view id, int tier) const = 0;
    // The actives as listed, whatever their tier.
    virtual std::vector<combat::UnitAbility> GetActiveAbilities(std::string_view id) const = 0;
};

}  // namespace game::ui
