#pragma once
#include <map>

#include "game/slot_machine/sm_controller.h"

namespace game::slot_machine {

// Every row shows every symbol of the team; a spin draws from all of them.
//
//   Setup                 per unit: the symbols of all its definition's abilities (whatever its
//                         tier), then the currency symbols; every row gets the team's symbols
//                         without repeats, and the draw pool is them rowsCount times
//   GenerateCombination   the drawn symbols, shuffled
//   SetupAbilities        per unit: of its instances whose element landed, the one whose element
//                         formed the largest group (the first among equals)
class SMControllerJointRows : public SMController {
public:
    using SMController::SMController;

    void Setup(ISlotMachineTeam& team) override;
    ActivityList GenerateCombination() override;
    void SetupAbilities(std::span<const SMActivity> combination) override;

    const ActivityList& AllActivities() const { return _allActivities; }
    const std::map<int, ActivityList>& RowActivities() const { return _rowActivities; }

private:
    ActivityList _allActivities;
    std::map<int, ActivityList> _rowActivities;
    ISlotMachineTeam* _unitTeam = nullptr;
};

}  // namespace game::slot_machine
