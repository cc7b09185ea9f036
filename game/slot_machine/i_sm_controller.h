#pragma once
#include <span>

#include "game/slot_machine/sm_activity_asset.h"
#include "game/slot_machine/slot_machine_team.h"

namespace game::slot_machine {

// Turns spins into symbols and symbols into the team's next abilities and currency. A new one is
// made for every team the slot machine is set up with.
class ISMController {
public:
    virtual ~ISMController() = default;
    // Reads the team's symbols and gives the view its rows.
    virtual void Setup(ISlotMachineTeam& team) = 0;
    // One symbol per row, in row order.
    virtual ActivityList GenerateCombination() = 0;
    // Every unit's next ability, bet, combo value and combo multiplier.
    virtual void SetupAbilities(std::span<const SMActivity> combination) = 0;
    // Pays the currency symbols.
    virtual void SetupCurrencies(std::span<const SMActivity> combination) = 0;
};

}  // namespace game::slot_machine
