#pragma once
#include <cstdint>

#include "game/economy/roster/i_player_team_service.h"

namespace game::balance {
class GameBalanceService;
}

namespace game::economy {

class ICurrencyService;

// The character info window's level and tier buttons, on the character it shows. Levels and tiers
// are the stored numbers.

// The soft currency the next level costs; 0 past the cost table's end (there is no level cap).
std::int32_t LevelUpPrice(const balance::GameBalanceService& balance, const model::UnitData& unit);
// The button is enabled when the soft balance covers the price.
bool IsLevelUpOffered(const balance::GameBalanceService& balance, const ICurrencyService& currencies,
                      const model::UnitData& unit);
// Pays the price, then raises the level by one; when the payment fails nothing changes and
// nothing is fired. True when the level rose.
bool ApplyLevelUp(const balance::GameBalanceService& balance, ICurrencyService& currencies,
                  IPlayerTeamService& roster, const UnitDataPtr& unit);

// The cards the next tier takes.
std::int32_t TierUpRequiredCards(const balance::GameBalanceService& balance, const model::UnitData& unit);
// At the top tier every ability is unlocked and the button ignores presses.
bool IsAtTopTier(const balance::GameBalanceService& balance, const model::UnitData& unit);
bool IsTierUpOffered(const balance::GameBalanceService& balance, const model::UnitData& unit);
// Takes the cards, then raises the tier by one, when the character holds enough cards and is below
// the top tier. True when the tier rose.
bool ApplyTierUp(const balance::GameBalanceService& balance, IPlayerTeamService& roster, const UnitDataPtr& unit);

}  // namespace game::economy
