/*
 * Ties row i to unit i: a row shows only its own unit's symbols, and the symbol landing there
 * decides that unit's ability. Setup builds the rows and the common pool. Each spin draws from the
 * pool, then looks for orderings in which every symbol stands on a row that has it. When the
 * team's size differs from the number of rows, a joint-rows controller takes over all three steps.
 */
#include "game/slot_machine/sm_controller_separated_rows.h"

#include <algorithm>

#include "engine/log/log.h"
#include "game/slot_machine/log_texts.h"
#include "game/slot_machine/permute_utils.h"
#include "game/slot_machine/slot_machine_error.h"

namespace game::slot_machine {

void SMControllerSeparatedRows::Setup(ISlotMachineTeam& team) {
    _unitTeam = &team;
    _rowActivities.clear();
    _allActivities.clear();
    // Dropped before the size check, or a fallback made for an earlier team would go on answering
    // for this one.
    _joint.reset();
    if (team.UnitsCount() != static_cast<std::size_t>(_config.rowsCount)) {
        engine::log::Error(log_texts::kRowsMismatch, team.UnitsCount(), _config.rowsCount);
        _joint = std::make_unique<SMControllerJointRows>(_config, _currencyService, _slotMachineService, _generator,
                                                         _balanceService, _gameProgressService);
        _joint->Setup(team);
        // The rows and the pool stay empty here; the later calls test `_joint` before using them.
        return;
    }
    for (std::size_t i = 0; i < team.UnitsCount(); ++i) {
        ISlotMachineUnit& unit = team.Unit(i);
        // Unlike joint rows, abilities above the unit's current tier are left out, so a tier
        // change shows up only after another Setup.
        ActivityList list = UnitSymbols(unit, unit.Tier());
        _slotMachineService.SetRowActivities(static_cast<int>(i), list);
        // Copied into the pool before the list is moved away on the next line.
        _allActivities.insert(_allActivities.end(), list.begin(), list.end());
        _rowActivities[static_cast<int>(i)] = std::move(list);
    }
}

// With rows {Fire, trophy} and {Earth, trophy}, Earth, trophy fails at row 0, while trophy, Earth
// fits.
bool SMControllerSeparatedRows::Fits(std::span<const SMActivity> ordering) const {
    for (std::size_t i = 0; i < ordering.size(); ++i) {
        auto row = _rowActivities.find(static_cast<int>(i));
        if (row == _rowActivities.end()) return false;
        if (std::find(row->second.begin(), row->second.end(), ordering[i]) == row->second.end()) return false;
    }
    return true;
}

ActivityList SMControllerSeparatedRows::GenerateCombination() {
    if (_joint) return _joint->GenerateCombination();
    // A draw may have no fitting order, for example a symbol drawn twice that only one row has.
    // Each retry is a whole new draw and uses up more random numbers; the limit keeps the loop
    // finite.
    for (int draw = 0; draw < kMaxDraws; ++draw) {
        const ActivityList drawn = _generator.GenerateActivities(_allActivities);
        _fits.clear();
        for (const ActivityList& ordering : PermuteUtils::Permute<SMActivity>(drawn, drawn.size()))
            if (Fits(ordering)) _fits.push_back(ordering);
        // One fitting order is picked uniformly, so the first one found has no advantage.
        if (!_fits.empty())
            return _fits[static_cast<std::size_t>(_generator.Random().Range(0, static_cast<int>(_fits.size())))];
        engine::log::Error(log_texts::kCombinationCountZero);
    }
    engine::log::Error(log_texts::kNoArrangement, kMaxDraws);
    throw SlotMachineError("No arrangement of the drawn symbols fits the rows");
}

void SMControllerSeparatedRows::SetupAbilities(std::span<const SMActivity> combination) {
    if (_joint) return _joint->SetupAbilities(combination);
    if (!_unitTeam) throw SlotMachineError("No team to set the abilities of");
    const SymbolGroups groups = GroupBySymbol(combination);
    // The shorter length bounds the loop; units beyond the combination keep the entry they had.
    const std::size_t n = std::min(combination.size(), _unitTeam->UnitsCount());
    for (std::size_t i = 0; i < n; ++i) {
        combat::AbilityEntry& entry = _unitTeam->Unit(i).AbilityEntry();
        const SMActivity s = combination[i];
        // These values also stand when an ability symbol matches none of the unit's abilities: the
        // unit then gets None, even with useAutoAttack set.
        combat::AbilityID next = combat::AbilityID::None;
        int value = 1;
        float multiplier = 1;
        if (s->IsAbility()) {
            const auto& abilities = entry.Abilities();
            auto ability = std::find_if(abilities.begin(), abilities.end(), [s](const auto& a) {
                return a->Asset().Element() == s->elementType;
            });
            if (ability != abilities.end()) {
                const int grade = AbilityGrade((*ability)->Asset().Element());
                // The group is counted over all rows: Fire on rows 0 and 2 gives both units a
                // value of 2.
                for (const auto& [symbol, size] : groups)
                    if (symbol == s) value = size;
                multiplier = _config.ComboMultiplier(value, grade);
                next = (*ability)->ID();
            }
        } else if (_config.useAutoAttack) {
            // Reached only for a currency symbol; value and multiplier stay 1, so SetEntry keeps
            // the attack.
            next = combat::AbilityID::BaseAttack;
        }
        SetEntry(entry, next, value, multiplier);
    }
}

}  // namespace game::slot_machine
