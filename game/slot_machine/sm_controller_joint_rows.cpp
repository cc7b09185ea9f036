/*
 * Plays all rows from one shared set of symbols. Setup merges the units' symbols, hands the same
 * list to every row and builds the pool that the generator draws from. The result is shuffled,
 * since position plays no part here: each unit later looks at the whole combination for its best
 * ability. Setup must run before SetupAbilities, which needs the team it stored.
 */
#include "game/slot_machine/sm_controller_joint_rows.h"

#include <algorithm>
#include <limits>

#include "game/slot_machine/base_utils.h"
#include "game/slot_machine/slot_machine_error.h"

namespace game::slot_machine {

void SMControllerJointRows::Setup(ISlotMachineTeam& team) {
    // Kept as a bare pointer, so the team must stay alive until the last SetupAbilities or the
    // next Setup.
    _unitTeam = &team;
    _rowActivities.clear();
    _allActivities.clear();
    ActivityList slotActivities;
    for (std::size_t i = 0; i < team.UnitsCount(); ++i) {
        ActivityList list = UnitSymbols(team.Unit(i), std::numeric_limits<int>::max());
        for (SMActivity s : list)
            if (std::find(slotActivities.begin(), slotActivities.end(), s) == slotActivities.end())
                slotActivities.push_back(s);
        // Keyed by unit, not by row, and with the unit's repeats left in; only `slotActivities` is
        // free of them.
        _rowActivities[static_cast<int>(i)] = std::move(list);
    }
    for (int row = 0; row < _config.rowsCount; ++row) {
        _slotMachineService.SetRowActivities(row, slotActivities);
        // Repeating the set gives each symbol one copy per row. With 3 rows an element with one
        // symbol counts 3, so combinations of up to 3 are open to it.
        _allActivities.insert(_allActivities.end(), slotActivities.begin(), slotActivities.end());
    }
}

ActivityList SMControllerJointRows::GenerateCombination() {
    const ActivityList drawn = _generator.GenerateActivities(_allActivities);
    return BaseUtils::Shuffle<SMActivity>(drawn, _generator.Random());
}

void SMControllerJointRows::SetupAbilities(std::span<const SMActivity> combination) {
    if (!_unitTeam) throw SlotMachineError("No team to set the abilities of");
    const SymbolGroups groups = GroupBySymbol(combination);
    auto landed = [&](combat::ElementType e) {
        return std::any_of(combination.begin(), combination.end(),
                           [e](SMActivity s) { return s->IsAbility() && s->elementType == e; });
    };
    // Asked only about elements that landed, so a group is found and the final 1 is just a
    // fallback.
    auto countOf = [&](combat::ElementType e) {
        for (const auto& [symbol, size] : groups)
            if (symbol->IsAbility() && symbol->elementType == e) return size;
        return 1;
    };
    for (std::size_t i = 0; i < _unitTeam->UnitsCount(); ++i) {
        combat::AbilityEntry& entry = _unitTeam->Unit(i).AbilityEntry();
        const combat::AbilityAbstract* best = nullptr;
        int bestCount = 0;
        for (const auto& ability : entry.Abilities()) {
            const combat::ElementType element = ability->Asset().Element();
            if (!landed(element)) continue;
            const int count = countOf(element);
            // The strict comparison keeps the earlier ability on a tie: counts 1, 2, 2 choose the
            // second.
            if (!best || count > bestCount) {
                best = ability.get();
                bestCount = count;
            }
        }
        if (!best) {
            // With nothing landed for the unit, value and multiplier are a neutral 1, which lets
            // SetEntry keep the base attack.
            SetEntry(entry, _config.useAutoAttack ? combat::AbilityID::BaseAttack : combat::AbilityID::None, 1, 1);
            continue;
        }
        // The multiplier depends on both the group's size and the grade configured for the
        // element's symbol.
        const int grade = AbilityGrade(best->Asset().Element());
        SetEntry(entry, best->ID(), bestCount, _config.ComboMultiplier(bestCount, grade));
    }
}

}  // namespace game::slot_machine
