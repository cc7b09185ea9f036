#pragma once
#include <cstddef>
#include <span>
#include <string_view>

#include "game/combat/abilities/ability_entry.h"
#include "game/combat/abilities/unit_abilities.h"

namespace game::slot_machine {

// One unit of the player's team as the slot machine sees it. The team's unit view satisfies it:
// its definition's active abilities, its roster tier and its AbilityEntry.
class ISlotMachineUnit {
public:
    virtual ~ISlotMachineUnit() = default;
    // The unit's definition's name, for logs.
    virtual std::string_view UnitName() const = 0;
    // The definition's active abilities of every tier, in list order, without the base attack
    // (UnitAsset's `abilities`); their assets give the elements.
    virtual std::span<const combat::UnitAbility> DefinitionAbilities() const = 0;
    // The zero-based tier of the unit's roster record.
    virtual int Tier() const = 0;
    // Where a spin leaves the next ability, the bet and the combo. Its instances are the ones a
    // unit can use: unlocked at its tier, plus the base attack.
    virtual combat::AbilityEntry& AbilityEntry() = 0;
};

// The player's unit team, in team order (UnitTeam's Units). The team lives until the next
// Setup of the slot machine, which replaces it.
class ISlotMachineTeam {
public:
    virtual ~ISlotMachineTeam() = default;
    virtual std::size_t UnitsCount() const = 0;
    virtual ISlotMachineUnit& Unit(std::size_t index) = 0;
};

}  // namespace game::slot_machine
