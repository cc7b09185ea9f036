#pragma once
#include <filesystem>
#include <optional>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/platform/data_folder.h"
#include "game/balance/characters_config.h"
#include "game/balance/enemies_config.h"

#include "game/balance/base_data_service.h"
#include "game/balance/difficulty_config.h"
#include "game/balance/table_diagnostics.h"

namespace game::balance {

// The checks of tables that other systems read (the rewards), given the configuration folder and
// what is loaded.
using MoreTableChecks = std::function<void(const std::filesystem::path& configDir, const BaseDataService& data,
                                           const DifficultyConfig& difficulty, TableDiagnostics& diagnostics)>;
// What checking a folder of tables found: every problem as "table/row/column: message" (or the
// configuration asset that could not be read), and the character and enemy records when the
// configurations could be read at all.
struct TablesCheck {
    struct Problem {
        bool error = true;
        std::string text;
    };
    std::vector<Problem> problems;
    std::optional<CharactersConfig> characters;
    std::optional<EnemiesConfig> enemies;
    std::optional<DifficultyConfig> difficulty;
    std::size_t ErrorCount() const;
};

// Loads the tables exactly as the game does (the files named by the table socket asset, looked
// up by file name in `dir`, then the four balance configurations), collecting every problem.
TablesCheck CheckTables(const std::filesystem::path& dir, const std::filesystem::path& dataRoot = engine::platform::ShippedDataFolder(),
                        const MoreTableChecks& more = {});

// The designer's check of a folder of balance tables: prints every error and warning of
// CheckTables with its table, row and column. True when no error was found (warnings alone pass).
bool RunCheckTables(const std::filesystem::path& dir, std::ostream& out,
                   const std::filesystem::path& dataRoot = engine::platform::ShippedDataFolder(), const MoreTableChecks& more = {});

}  // namespace game::balance
