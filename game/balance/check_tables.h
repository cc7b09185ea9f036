#pragma once
#include <filesystem>
#include <functional>
#include <ostream>

#include "game/balance/base_data_service.h"
#include "game/balance/difficulty_config.h"
#include "game/balance/table_diagnostics.h"

namespace game::balance {

// The designer's check of a folder of balance tables: loads them exactly as the game does (the
// files named by the table socket asset, looked up by file name in `dir`, then the four balance
// configurations), and prints every error and warning with its table, row and column. True when
// no error was found (warnings alone pass). `more` adds the checks of tables that other systems
// read (the rewards), given the configuration folder and what is loaded.
using MoreTableChecks = std::function<void(const std::filesystem::path& configDir, const BaseDataService& data,
                                           const DifficultyConfig& difficulty, TableDiagnostics& diagnostics)>;
bool RunCheckTables(const std::filesystem::path& dir, std::ostream& out,
                   const std::filesystem::path& dataRoot = REELBOUND_DATA_DIR, const MoreTableChecks& more = {});

}  // namespace game::balance
