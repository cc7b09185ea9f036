/*
 * Answers balance questions by joining values from four configurations, which it holds by
 * reference together with the random generator, so all five must outlive it. A question names a
 * level, character, enemy or team; the matching record is fetched, and the answer is one of its
 * fields or a stat pair computed from it. Nothing is cached, so each answer follows what the
 * configurations hold at that moment. Enemies are resolved in steps: level to team id, team id to
 * enemy ids, then enemy id and level to stats.
 */
#include "game/balance/game_balance_service.h"

#include <fmt/format.h>

#include <limits>

namespace game::balance {

using combat::MakeStat;
using combat::StatModificationList;
using combat::StatType;

namespace {

// Fixes the order of the pair for all the stat lists of this class, so totals, per-level gains and
// per-tier gains line up by position.
StatModificationList DamageAndHealth(float damage, float health) {
    return {MakeStat(StatType::PhysicalDamage, damage), MakeStat(StatType::Health, health)};
}

}  // namespace

// Stores references and reads nothing, so the configurations may still be filled from the tables
// after this object is built, provided that happens before the first question.
GameBalanceService::GameBalanceService(const CharactersConfig& charactersConfig, const EnemiesConfig& enemiesConfig,
                                       const DifficultyConfig& difficultyConfig, const ProgressConfig& progressConfig,
                                       engine::random::IRandom& random)
    : _charactersConfig(charactersConfig),
      _enemiesConfig(enemiesConfig),
      _difficultyConfig(difficultyConfig),
      _progressConfig(progressConfig),
      _random(random) {}

std::int32_t GameBalanceService::GetCurrencyByLevel(model::CurrencyType currencyType, std::int32_t level) const {
    const auto d = _difficultyConfig.GetDifficultyParameters(level);
    auto it = d.CurrenciesAmount.find(currencyType);
    // A currency without an entry is an error, not a payout of zero; a level meant to pay nothing
    // needs an explicit 0.
    if (it == d.CurrenciesAmount.end())
        throw std::out_of_range(fmt::format("Level {} pays no {} currency", level, model::CurrencyName(currencyType)));
    return it->second;
}

std::int32_t GameBalanceService::GetFullEnergyAmount() const { return _difficultyConfig.FullEnergyAmount(); }
std::int32_t GameBalanceService::GetRefillEnergyAmount() const { return _difficultyConfig.RefillEnergyAmount(); }
std::int32_t GameBalanceService::GetRefillEnergyTime() const { return _difficultyConfig.RefillEnergyTime(); }
std::int32_t GameBalanceService::GetRewardedRefillEnergyAmount() const {
    return _difficultyConfig.RewardRefillEnergyAmount();
}

std::optional<std::string> GameBalanceService::GetRewardId(std::int32_t level) const {
    return _difficultyConfig.GetDifficultyParameters(level).RewardId;
}

std::optional<std::string> GameBalanceService::GetEnemyTeamId(std::int32_t level, bool isBoss) const {
    auto d = _difficultyConfig.GetDifficultyParameters(level);
    // The boss team is returned as stored, possibly without a value, and no number is drawn, so
    // boss stages do not advance the shared random sequence.
    if (isBoss) return d.BossTeamId;
    // This test stands before the draw so that an empty list neither uses up a random number nor
    // reaches the indexing below.
    if (d.EnemiesTeamsIds.empty()) throw BalanceError(fmt::format("Level {} has no regular enemy team to choose from", level));
    // With three teams the call is Range(0, 3), and the index has to be 0, 1 or 2; at() throws for
    // anything else.
    const int index = _random.Range(0, static_cast<int>(d.EnemiesTeamsIds.size()));
    // The record is a local copy, left non-const so that the chosen id can be moved out of it.
    return std::move(d.EnemiesTeamsIds.at(static_cast<std::size_t>(index)));
}

std::vector<std::string> GameBalanceService::GetEnemiesIds(std::string_view teamId) const {
    return _enemiesConfig.GetEnemiesTeamParameters(teamId).EnemiesIds;
}

std::vector<model::UnitData> GameBalanceService::GetEnemiesUnitDatas(std::string_view teamId,
                                                                       std::int32_t level) const {
    std::vector<model::UnitData> units;
    // The id list is a temporary that lives until the loop ends, so its strings can be moved into
    // the units. An id listed twice gives two units.
    for (auto& id : GetEnemiesIds(teamId)) units.emplace_back(std::move(id), level, 1);
    return units;
}

StatModificationList GameBalanceService::GetEnemyStats(std::string_view enemyId, std::int32_t level) const {
    const auto e = _enemiesConfig.GetEnemyParameters(enemyId);
    const auto d = _difficultyConfig.GetDifficultyParameters(level);
    // With level damage 10 and coefficient 1.5 the enemy deals 15; a coefficient of 1 leaves the
    // level's value unchanged.
    return DamageAndHealth(d.EnemyDamage * e.DamageCoefficient, d.EnemyHealthPoints * e.HealthPointsCoefficient);
}

std::int32_t GameBalanceService::GetCharacterMaximumLevel() const {
    // Counts rows without looking at their keys: rows keyed 1 to 10 give 10. The count equals the
    // highest stored level only while the keys run from 1 without gaps or repeats.
    return static_cast<std::int32_t>(_progressConfig.LevelsProgressParameters().size());
}

std::int32_t GameBalanceService::GetCharacterMaximumTier() const {
    return static_cast<std::int32_t>(_progressConfig.TiersProgressParameters().size());
}

StatModificationList GameBalanceService::GetCharacterStats(std::string_view characterId,
                                                           std::int32_t characterLevel) const {
    const auto c = _charactersConfig.GetCharacterParameters(characterId);
    const float level = static_cast<float>(characterLevel);
    // With base 100 and 10 per level, level 3 gives 130. The tier plays no part in this overload.
    return DamageAndHealth(c.DamageBase + c.DamagePerLevel * level, c.HealthPointsBase + c.HealthPointsPerLevel * level);
}

StatModificationList GameBalanceService::GetCharacterStats(std::string_view characterId, std::int32_t characterLevel,
                                                           std::int32_t characterTier) const {
    const auto c = _charactersConfig.GetCharacterParameters(characterId);
    const float level = static_cast<float>(characterLevel);
    const float tier = static_cast<float>(characterTier);
    // Level and tier add up independently: base 100, 10 per level and 25 per tier give 180 at
    // level 3, tier 2.
    return DamageAndHealth(c.DamageBase + c.DamagePerLevel * level + c.DamagePerTier * tier,
                           c.HealthPointsBase + c.HealthPointsPerLevel * level + c.HealthPointsPerTier * tier);
}

StatModificationList GameBalanceService::GetCharacterStatsPierLevel(std::string_view characterId) const {
    const auto c = _charactersConfig.GetCharacterParameters(characterId);
    return DamageAndHealth(c.DamagePerLevel, c.HealthPointsPerLevel);
}

StatModificationList GameBalanceService::GetCharacterStatsPierTier(std::string_view characterId) const {
    const auto c = _charactersConfig.GetCharacterParameters(characterId);
    return DamageAndHealth(c.DamagePerTier, c.HealthPointsPerTier);
}

float GameBalanceService::GetDamageDependenceOfCoins(std::int32_t level, bool isBoss) const {
    const auto d = _difficultyConfig.GetDifficultyParameters(level);
    return isBoss ? d.CurrencyCoefficientFromDamageToBoss : d.CurrencyCoefficientFromDamageToEnemy;
}

float GameBalanceService::GetBossRage(std::int32_t level) const {
    return _difficultyConfig.GetDifficultyParameters(level).BossRageAmount;
}

std::optional<std::string> GameBalanceService::GetBiomId(std::int32_t level) const {
    return _difficultyConfig.GetDifficultyParameters(level).EnvironmentAreaId;
}

std::int32_t GameBalanceService::GetCharacterLevelCost(std::int32_t level) const {
    return _progressConfig.GetProgressLevelPrice(level);
}

std::int32_t GameBalanceService::GetCharacterNextLevelCost(std::int32_t cardLevel) const {
    // Adding 1 to the largest value would be signed overflow, which is undefined behaviour. The 0
    // is the same answer a level without a row gets.
    if (cardLevel == std::numeric_limits<std::int32_t>::max()) return 0;
    // Rows are keyed by the level being reached, so stored level 4 asks for the row keyed 5.
    return _progressConfig.GetProgressLevelPrice(cardLevel + 1);
}

std::int32_t GameBalanceService::GetCharacterTierCost(std::int32_t level) const {
    return _progressConfig.GetProgressTierPrice(level);
}

std::int32_t GameBalanceService::GetCharacterNextTierCost(std::int32_t cardLevel) const {
    // The same overflow guard as for levels.
    if (cardLevel == std::numeric_limits<std::int32_t>::max()) return 0;
    return _progressConfig.GetProgressTierPrice(cardLevel + 1);
}

std::optional<std::string> GameBalanceService::GetFormationId(std::string_view teamId) const {
    return _enemiesConfig.GetEnemiesTeamParameters(teamId).FormationId;
}

}  // namespace game::balance
