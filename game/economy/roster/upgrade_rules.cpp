/*
 * Decides what a level or tier upgrade costs and whether it is offered, and carries it out. Prices
 * come from the balance service by the unit's current level or tier; the roster does the actual
 * changes.
 */
#include "game/economy/roster/upgrade_rules.h"

#include "game/balance/game_balance_service.h"
#include "game/economy/i_currency_service.h"

namespace game::economy {

std::int32_t LevelUpPrice(const balance::GameBalanceService& balance, const model::UnitData& unit) {
    return balance.GetCharacterNextLevelCost(unit.Level());
}

bool IsLevelUpOffered(const balance::GameBalanceService& balance, const ICurrencyService& currencies,
                      const model::UnitData& unit) {
    return currencies.Soft() >= LevelUpPrice(balance, unit);
}

bool ApplyLevelUp(const balance::GameBalanceService& balance, ICurrencyService& currencies,
                  IPlayerTeamService& roster, const UnitDataPtr& unit) {
    if (!unit) return false;
    // The payment attempt is itself the check, so the balance is not compared beforehand.
    if (!currencies.TryReduce(model::CurrencyType::Soft, LevelUpPrice(balance, *unit))) return false;
    roster.LevelUpUnit(unit, 1);
    return true;
}

std::int32_t TierUpRequiredCards(const balance::GameBalanceService& balance, const model::UnitData& unit) {
    return balance.GetCharacterNextTierCost(unit.Tier());
}

bool IsAtTopTier(const balance::GameBalanceService& balance, const model::UnitData& unit) {
    // Tiers count from 0, so with a maximum of 5 the top is tier 4. Widening to 64 bits keeps the
    // addition from overflowing on a huge stored tier.
    return static_cast<std::int64_t>(unit.Tier()) + 1 >= balance.GetCharacterMaximumTier();
}

bool IsTierUpOffered(const balance::GameBalanceService& balance, const model::UnitData& unit) {
    return !IsAtTopTier(balance, unit) && unit.CardsCount() >= TierUpRequiredCards(balance, unit);
}

bool ApplyTierUp(const balance::GameBalanceService& balance, IPlayerTeamService& roster, const UnitDataPtr& unit) {
    if (!unit || !IsTierUpOffered(balance, *unit)) return false;
    // The cards go first because their number depends on the current tier; after the raise it
    // would be looked up for the following tier.
    roster.RemoveUnitCardsAmount(unit, TierUpRequiredCards(balance, *unit));
    roster.TierUpUnit(unit, 1);
    return true;
}

}  // namespace game::economy
