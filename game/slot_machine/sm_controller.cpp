/*
 * The work common to both row layouts, on either side of a spin. Before it, a unit's abilities and
 * the currency symbols are turned into the list the spin draws from. After it, equal currency
 * symbols are grouped and paid, and the chosen ability is written into a unit's entry with its
 * combo values. A failed lookup is logged and skipped, so one bad entry does not stop the rest.
 */
#include "game/slot_machine/sm_controller.h"

#include <algorithm>
#include <exception>

#include "engine/log/log.h"
#include "game/economy/currency_rounding.h"
#include "game/slot_machine/log_texts.h"
#include "game/slot_machine/slot_machine_utils.h"

namespace game::slot_machine {

SymbolGroups GroupBySymbol(std::span<const SMActivity> combination, bool currencyOnly) {
    SymbolGroups groups;
    groups.reserve(combination.size());
    for (SMActivity s : combination) {
        if (currencyOnly && !s->IsCurrency()) continue;
        // Equality is by address. Fire, trophy, Fire gives (Fire, 2), (trophy, 1), wherever the
        // equal symbols stand.
        auto it = std::find_if(groups.begin(), groups.end(), [s](const auto& g) { return g.first == s; });
        if (it == groups.end()) {
            groups.emplace_back(s, 1);
        } else {
            ++it->second;
        }
    }
    return groups;
}

// Only references are kept, so everything passed in must outlive the controller.
SMController::SMController(const SlotMachineConfig& config, economy::ICurrencyService& currencyService,
                           ISlotMachineService& slotMachineService, const SMActivityGenerator& generator,
                           const balance::GameBalanceService& balanceService,
                           const economy::GameProgressService& gameProgressService)
    : _config(config),
      _currencyService(currencyService),
      _slotMachineService(slotMachineService),
      _generator(generator),
      _balanceService(balanceService),
      _gameProgressService(gameProgressService) {}

void SMController::SetupCurrencies(std::span<const SMActivity> combination) {
    // Level and bet are read once, so every group of a combination is paid at the same values.
    const std::int32_t level = _gameProgressService.GetCurrentLevel();
    const std::int32_t bet = _slotMachineService.CurrentMultiplier();
    for (const auto& [symbol, count] : GroupBySymbol(combination, true)) {
        // The grade comes from the configured currency symbols, not from the landed one; a symbol
        // not among them counts as grade 1.
        const int grade = static_cast<int>(SlotMachineUtils::GetActivityCombo(
            _config.generalActivities, [s = symbol](SMActivity candidate) { return candidate == s; }));
        std::int32_t levelAmount = 0;
        float matrix = 0;
        // Either lookup may throw. The error then costs this group its payout and the loop goes
        // on.
        try {
            levelAmount = _balanceService.GetCurrencyByLevel(symbol->currency, level);
            matrix = _config.ComboMultiplier(count, grade);
        } catch (const std::exception& e) {
            engine::log::Error(log_texts::kPayoutLookupFailed, model::CurrencyName(symbol->currency), level, e.what());
            continue;
        }
        // Rounded once, at the end: 1.5 x 5 x 3 = 22.5 pays 22, while rounding 7.5 to 8 first
        // would pay 24.
        const float amount = matrix * static_cast<float>(levelAmount) * static_cast<float>(bet);
        _currencyService.Add(symbol->currency, economy::RoundToCurrency(amount));
    }
}

void SMController::SetEntry(combat::AbilityEntry& entry, combat::AbilityID next, int comboValue,
                            float comboMultiplier) const {
    entry.SetMultiplier(static_cast<float>(_slotMachineService.CurrentMultiplier()));
    entry.SetComboValue(comboValue);
    entry.SetComboMultiplier(comboMultiplier);
    // Only the ability is withdrawn; the combo value and the multiplier stay as passed.
    entry.SetNextAbility(comboMultiplier <= 0 ? combat::AbilityID::None : next);
}

ActivityList SMController::UnitSymbols(ISlotMachineUnit& unit, int maxTier) const {
    ActivityList list;
    for (const combat::UnitAbility& ability : unit.DefinitionAbilities()) {
        if (ability.tier > maxTier) continue;
        if (!ability.asset) {
            engine::log::Warning(log_texts::kAbilityWithoutAsset, unit.UnitName(),
                                 engine::data::EnumToName(ability.abilityID));
            continue;
        }
        SMActivity symbol = _config.AbilitySymbol(ability.asset->Element());
        if (!symbol) {
            engine::log::Warning(log_texts::kElementWithoutSymbol, unit.UnitName(),
                                 engine::data::EnumToName(ability.abilityID),
                                 engine::data::EnumToName(ability.asset->Element()));
            continue;
        }
        // Repeats are kept on purpose of the count: two Fire abilities add the Fire symbol twice,
        // which raises that element's count in the generator.
        list.push_back(symbol);
    }
    // Added even for a unit without a usable ability, so its list still holds the currency
    // symbols.
    list.insert(list.end(), _config.generalActivities.begin(), _config.generalActivities.end());
    return list;
}

// An element without a symbol gives grade 1, the fallback of GetActivityCombo.
int SMController::AbilityGrade(combat::ElementType element) const {
    return static_cast<int>(SlotMachineUtils::GetActivityCombo(
        _config.abilitiesActivities, [element](SMActivity s) { return s->IsAbility() && s->elementType == element; }));
}

}  // namespace game::slot_machine
