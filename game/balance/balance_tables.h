#pragma once
#include "engine/di/inject.h"
#include "game/balance/base_data_service.h"
#include "game/balance/characters_config.h"
#include "game/balance/difficulty_config.h"
#include "game/balance/enemies_config.h"
#include "game/balance/progress_config.h"
#include "game/balance/table_diagnostics.h"

namespace game::balance {

// Fills the four balance configurations from the tables, in the composition's order, then checks
// the references between tables.
void ConstructBalanceConfigs(const BaseDataService& data, CharactersConfig& characters, EnemiesConfig& enemies,
                             DifficultyConfig& difficulty, ProgressConfig& progress, TableDiagnostics& diagnostics);

// Errors for ids that resolve to nothing (a team's enemies, a level's regular and boss teams);
// warnings for levels without a boss team and teams without enemies.
void CheckBalanceReferences(const BaseDataService& data, const EnemiesConfig& enemies,
                            const DifficultyConfig& difficulty, TableDiagnostics& diagnostics);

// The same check at start-up, once the configurations are filled: queued for injection after
// them, it stops start-up at the first error, with the text check-tables prints for it.
class BalanceTablesCheck {
public:
    using ConstructInject = engine::di::Inject<BaseDataService&, EnemiesConfig&, DifficultyConfig&>;
    void Construct(const BaseDataService& data, const EnemiesConfig& enemies, const DifficultyConfig& difficulty);
};

}  // namespace game::balance
