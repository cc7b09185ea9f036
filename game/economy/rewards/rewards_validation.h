#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/di/inject.h"
#include "game/balance/base_data_service.h"
#include "game/balance/difficulty_config.h"
#include "game/balance/table_diagnostics.h"
#include "game/economy/items/items_config.h"
#include "game/economy/rewards/rewards_config.h"

namespace game::economy {

// What makes the "Rewards" table unusable, each reported at its table, row and column: a row
// of no kind (read by RewardsConfig::Construct), a negative Min or Max, an item or currency row
// whose Max is below its Min or that names no item (or an item the items configuration lacks) or
// no currency, a bundle or pick without components, a component that is no row or is a row of
// two kinds, a row that contains itself; and a level whose "Reward" matches no row or rows of two
// kinds. A refill of 0 or less ("Refill_Energy", "Refill_ETime") is a warning: the game plays on
// without refills. `items` may be null to leave the item ids unchecked.
void CheckRewards(const balance::BaseDataService& data, const RewardsConfig& rewards,
                  const balance::DifficultyConfig& difficulty, const ItemsConfig* items,
                  balance::TableDiagnostics& diagnostics);

// Reads the table into `rewards` and checks it as above; every problem as one line,
// "table/row/column: message" (errors and warnings alike, warnings prefixed "warning: ").
std::vector<std::string> ValidateRewards(const balance::BaseDataService& data, RewardsConfig rewards,
                                         const balance::DifficultyConfig& difficulty, const ItemsConfig* items);

// check-tables' part: reads "rewards_config.json" and "items_config.json" from `configDir`, then
// the table, and checks it as above.
void CheckRewardsContent(const std::filesystem::path& configDir, const balance::BaseDataService& data,
                         const balance::DifficultyConfig& difficulty, balance::TableDiagnostics& diagnostics);

// Start-up's check, queued for injection after the rewards and difficulty configurations: the
// first error stops start-up as a content error.
class RewardsTablesCheck {
public:
    using ConstructInject = engine::di::Inject<balance::BaseDataService&, RewardsConfig&, balance::DifficultyConfig&,
                                               ItemsConfig&>;
    void Construct(const balance::BaseDataService& data, const RewardsConfig& rewards,
                   const balance::DifficultyConfig& difficulty, const ItemsConfig& items);
};

}  // namespace game::economy
