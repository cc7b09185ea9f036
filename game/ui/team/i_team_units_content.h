#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "game/combat/abilities/ability_types.h"

namespace game::ui::team {

// What the team screen reads of a character's unit definition: its portrait and the elements of
// the abilities its tier has unlocked. The definitions live with the battle, which sits above the
// interface, so the composition root answers this from the units configuration.
class ITeamUnitsContent {
public:
    virtual ~ITeamUnitsContent() = default;
    // Both throw for an id without a unit definition: such a character cannot be shown.
    virtual const std::string& Portrait(std::string_view id) const = 0;
    // The active abilities unlocked at the stored `tier`, base attack left out, in list order.
    virtual std::vector<combat::ElementType> UnlockedElements(std::string_view id, int tier) const = 0;
};

}  // namespace game::ui::team
