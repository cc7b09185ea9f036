#pragma once
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/di/inject.h"
#include "engine/random/random.h"
#include "game/balance/characters_config.h"
#include "game/balance/difficulty_config.h"
#include "game/balance/enemies_config.h"
#include "game/balance/progress_config.h"
#include "game/combat/stats/stat_modification.h"
#include "game/model/currency_type.h"
#include "game/model/unit_data.h"

namespace game::balance {

class BalanceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Every balance question of the game. Levels and tiers are the stored, 0-based numbers, and the
// formulas multiply by them, so a new character (level 0, tier 0) has exactly its base stats.
// Stats are computed in single precision. Holds no state of its own.
class GameBalanceService {
public:
    using Inject = engine::di::Inject<CharactersConfig&, EnemiesConfig&, DifficultyConfig&, ProgressConfig&,
                                      engine::random::IRandom&>;

    GameBalanceService(const CharactersConfig& charactersConfig, const EnemiesConfig& enemiesConfig,
                       const DifficultyConfig& difficultyConfig, const ProgressConfig& progressConfig,
                       engine::random::IRandom& random);

    // What a slot currency symbol pays at the level. Throws std::out_of_range for a currency the
    // level does not pay (Hard) or a level without a row.
    std::int32_t GetCurrencyByLevel(model::CurrencyType currencyType, std::int32_t level) const;
    std::int32_t GetFullEnergyAmount() const;
    std::int32_t GetRefillEnergyAmount() const;
    std::int32_t GetRefillEnergyTime() const;  // minutes
    std::int32_t GetRewardedRefillEnergyAmount() const;
    std::optional<std::string> GetRewardId(std::int32_t level) const;

    // The boss team of the level for a boss stage; otherwise one of the level's regular teams, each
    // equally likely (one draw of the shared generator). Throws BalanceError naming the level when
    // there is no regular team to choose from.
    std::optional<std::string> GetEnemyTeamId(std::int32_t level, bool isBoss) const;
    std::vector<std::string> GetEnemiesIds(std::string_view teamId) const;
    // One enemy per member of the team, in order, at the given level and tier 1.
    std::vector<model::UnitData> GetEnemiesUnitDatas(std::string_view teamId, std::int32_t level) const;
    // [PhysicalDamage, Health]: the level's enemy strength times the enemy's coefficients.
    combat::StatModificationList GetEnemyStats(std::string_view enemyId, std::int32_t level) const;

    std::int32_t GetCharacterMaximumLevel() const;
    std::int32_t GetCharacterMaximumTier() const;
    // [PhysicalDamage, Health]: base + per-level x level (+ per-tier x tier).
    combat::StatModificationList GetCharacterStats(std::string_view characterId, std::int32_t characterLevel) const;
    combat::StatModificationList GetCharacterStats(std::string_view characterId, std::int32_t characterLevel,
                                                   std::int32_t characterTier) const;
    // The gain of one level and of one tier.
    combat::StatModificationList GetCharacterStatsPierLevel(std::string_view characterId) const;
    combat::StatModificationList GetCharacterStatsPierTier(std::string_view characterId) const;

    float GetDamageDependenceOfCoins(std::int32_t level, bool isBoss) const;
    float GetBossRage(std::int32_t level) const;
    std::optional<std::string> GetBiomId(std::int32_t level) const;

    std::int32_t GetCharacterLevelCost(std::int32_t level) const;
    // The price of the next level; the argument is the stored level. 0 past the cost table's end.
    std::int32_t GetCharacterNextLevelCost(std::int32_t cardLevel) const;
    std::int32_t GetCharacterTierCost(std::int32_t level) const;
    // The cards for the next tier; the argument is the stored tier. 0 past the cost table's end.
    std::int32_t GetCharacterNextTierCost(std::int32_t cardLevel) const;
    std::optional<std::string> GetFormationId(std::string_view teamId) const;

private:
    const CharactersConfig& _charactersConfig;
    const EnemiesConfig& _enemiesConfig;
    const DifficultyConfig& _difficultyConfig;
    const ProgressConfig& _progressConfig;
    engine::random::IRandom& _random;
};

}  // namespace game::balance
