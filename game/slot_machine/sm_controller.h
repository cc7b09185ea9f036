#pragma once
#include <span>
#include <utility>
#include <vector>

#include "engine/di/inject.h"
#include "game/balance/game_balance_service.h"
#include "game/economy/game_progress_service.h"
#include "game/economy/i_currency_service.h"
#include "game/slot_machine/i_slot_machine_service.h"
#include "game/slot_machine/i_sm_controller.h"
#include "game/slot_machine/sm_activity_generator.h"

namespace game::slot_machine {

// Groups of equal symbols, in order of first appearance.
using SymbolGroups = std::vector<std::pair<SMActivity, int>>;
SymbolGroups GroupBySymbol(std::span<const SMActivity> combination, bool currencyOnly = false);

// What both controllers share: their dependencies and the payout of currency symbols.
class SMController : public ISMController {
public:
    using Inject = engine::di::Inject<SlotMachineConfig&, economy::ICurrencyService&, ISlotMachineService&,
                                      SMActivityGenerator&, balance::GameBalanceService&, economy::GameProgressService&>;

    SMController(const SlotMachineConfig& config, economy::ICurrencyService& currencyService,
                 ISlotMachineService& slotMachineService, const SMActivityGenerator& generator,
                 const balance::GameBalanceService& balanceService,
                 const economy::GameProgressService& gameProgressService);

    // Each group of equal currency symbols pays matrix[n - 1, grade - 1] x the level's amount of
    // that currency x the bet, worked out in single precision and rounded half to even. A level
    // that pays nothing of a currency pays 0 for it (logged) and the others are still paid.
    void SetupCurrencies(std::span<const SMActivity> combination) override;

protected:
    // Sets the four values a spin leaves on a unit: None when the combo multiplier is 0 or less.
    void SetEntry(combat::AbilityEntry& entry, combat::AbilityID next, int comboValue, float comboMultiplier) const;
    // The symbols of a unit's abilities of tier <= maxTier (all of them without a limit), then every
    // currency symbol. An ability whose element has no symbol adds nothing (logged).
    ActivityList UnitSymbols(ISlotMachineUnit& unit, int maxTier) const;
    // The grade of the ability symbols of that element.
    int AbilityGrade(combat::ElementType element) const;

    const SlotMachineConfig& _config;
    economy::ICurrencyService& _currencyService;
    ISlotMachineService& _slotMachineService;
    const SMActivityGenerator& _generator;
    const balance::GameBalanceService& _balanceService;
    const economy::GameProgressService& _gameProgressService;
};

}  // namespace game::slot_machine
