#pragma once
#include <map>
#include <memory>

#include "game/slot_machine/sm_controller_joint_rows.h"

namespace game::slot_machine {

// Row i belongs to unit i and shows only that unit's symbols.
//
//   Setup                 per unit: the symbols of its abilities unlocked at its tier, then the
//                         currency symbols, on its own row; the draw pool is all rows' symbols.
//                         A team without exactly one unit per row is set up as joint rows
//                         instead (logged)
//   GenerateCombination   draw, then a uniform pick among the orderings of the drawn symbols
//                         that fit every row; "Combination count 0" and a new draw when none fits
//                         (at most kMaxDraws draws, then a SlotMachineError)
//   SetupAbilities        unit i takes the symbol of row i: for an ability symbol, its first
//                         instance of that element, counted by every equal symbol of the spin;
//                         for a currency symbol, its base attack when useAutoAttack is set
class SMControllerSeparatedRows : public SMController {
public:
    using SMController::SMController;

    // Far beyond what any configuration that can be arranged at all needs; past it the spin is
    // given up (and refunded) instead of locking the game in a loop.
    static constexpr int kMaxDraws = 1000;

    void Setup(ISlotMachineTeam& team) override;
    ActivityList GenerateCombination() override;
    void SetupAbilities(std::span<const SMActivity> combination) override;

    const ActivityList& AllActivities() const { return _allActivities; }
    const std::map<int, ActivityList>& RowActivities() const { return _rowActivities; }
    // Set when the team did not match the rows.
    bool UsesJointRows() const { return _joint != nullptr; }

private:
    bool Fits(std::span<const SMActivity> ordering) const;

    ActivityList _allActivities;
    std::map<int, ActivityList> _rowActivities;
    ISlotMachineTeam* _unitTeam = nullptr;
    std::unique_ptr<SMControllerJointRows> _joint;
    std::vector<ActivityList> _fits;
};

}  // namespace game::slot_machine
