#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "game/model/unit_data.h"

namespace game::economy {

using UnitDataPtr = std::shared_ptr<model::UnitData>;
using UnitDataList = std::vector<UnitDataPtr>;

// The roster (every owned character) and the active team (the three that fight). The lists are
// the service's own, changed in place; the active team holds the very objects of the roster.
// Every change fires UnitDataUpdateSignal or ActiveUnitTeamChangedSignal, then saves.
class IPlayerTeamService {
public:
    virtual ~IPlayerTeamService() = default;

    virtual const UnitDataList& GetAllUnits() const = 0;
    virtual const UnitDataList& GetActiveUnits() const = 0;
    // The bench: roster characters outside the active team, strongest first (tier, then level, then
    // cards, each descending), ties in roster order.
    virtual UnitDataList GetNonActiveUnitsSorted() const = 0;
    // The active team in slot order, then the bench as above.
    virtual UnitDataList GetAllUnitsSorted() const = 0;

    // The id forms act on the first roster character with that id. They answer null, with a
    // warning, for an id the roster does not hold (cards excepted: see AddUnitCardsAmount).
    virtual UnitDataPtr LevelUpUnit(const UnitDataPtr& unit, int amount) = 0;
    virtual UnitDataPtr LevelUpUnit(std::string_view unitId, int amount) = 0;
    virtual UnitDataPtr TierUpUnit(const UnitDataPtr& unit, int amount) = 0;
    virtual UnitDataPtr TierUpUnit(std::string_view unitId, int amount) = 0;
    virtual UnitDataPtr AddUnitCardsAmount(const UnitDataPtr& unit, int amount) = 0;
    // A card of a known character the player does not own yet brings it into the roster (level 0,
    // tier 0, holding the cards); an id no character has only warns.
    virtual UnitDataPtr AddUnitCardsAmount(std::string_view unitId, int amount) = 0;
    // Does not stop at zero: the tier-up rule checks the card count first.
    virtual UnitDataPtr RemoveUnitCardsAmount(const UnitDataPtr& unit, int amount) = 0;
    virtual UnitDataPtr RemoveUnitCardsAmount(std::string_view unitId, int amount) = 0;

    // The strongest character in the middle slot, the second and third beside it.
    virtual void SetAutoTeam() = 0;
    // Puts `newUnit` (resolved to its roster object) into `oldUnit`'s slot; when it already had a
    // slot, the two swap. A warning and no change when `oldUnit` is not in the team or `newUnit`
    // not in the roster.
    virtual void ReplaceUnitInActiveTeam(const model::UnitData& oldUnit, const model::UnitData& newUnit) = 0;
};

}  // namespace game::economy
