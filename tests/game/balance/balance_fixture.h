/*
 * Turns a folder of CSV files into filled balance configurations for the tests. ReadTables loads
 * the seven files, ServiceOf wraps them in one socket behind a data service, and BalanceTables
 * reads the configurations out of that service. One diagnostics object is shared by the CSV
 * parsing and the configuration step, so both report to the same place.
 */
#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/random/random.h"
#include "game/balance/balance_tables.h"
#include "game/balance/base_data_service.h"
#include "game/balance/csv_data_socket.h"
#include "game/balance/game_balance_service.h"
#include "game/balance/text_asset.h"

namespace test_balance {

inline const std::filesystem::path kTablesFixtures = std::filesystem::path(REELBOUND_TEST_DATA_DIR) / "tables";

// Each name is both the file name without .csv and the table name quoted in errors, so the
// spelling here must match the data.
inline std::vector<std::string> SevenTables() {
    return {"Characters", "Enemies", "Enemy_Teams_Regular", "Enemy_Teams_Bosses", "Difficulty", "Cost_LelUp", "Cost_TierUp"};
}

inline std::vector<game::balance::TextAsset> ReadTables(const std::filesystem::path& folder) {
    std::vector<game::balance::TextAsset> files;
    for (const auto& name : SevenTables()) files.push_back(*game::balance::ReadTextAsset(folder / (name + ".csv")));
    return files;
}

inline std::unique_ptr<game::balance::BaseDataService> ServiceOf(std::vector<game::balance::TextAsset> files,
                                                                 game::balance::TableDiagnostics* diagnostics = nullptr) {
    std::vector<game::balance::DataSocketPtr<std::string>> sockets{
        std::make_shared<game::balance::CSVDataSocket>(std::move(files), ",", "#", diagnostics)};
    return std::make_unique<game::balance::BaseDataService>(std::move(sockets));
}

// The four configurations filled from a folder of the seven tables, and the service over them.
struct BalanceTables {
    explicit BalanceTables(const std::filesystem::path& folder,
                           game::balance::TableDiagnostics::Mode mode = game::balance::TableDiagnostics::Mode::Stop)
        : diagnostics(mode), data(ServiceOf(ReadTables(folder), &diagnostics)) {
        // The service member has already been built over these same configurations, still empty at
        // that point; they are filled only here.
        game::balance::ConstructBalanceConfigs(*data, characters, enemies, difficulty, progress, diagnostics);
    }

    // Declaration order matters: diagnostics must exist before data, whose socket receives its
    // address, and the configurations and random must exist before service.
    game::balance::TableDiagnostics diagnostics;
    std::unique_ptr<game::balance::BaseDataService> data;
    game::balance::CharactersConfig characters;
    game::balance::EnemiesConfig enemies;
    game::balance::DifficultyConfig difficulty;
    game::balance::ProgressConfig progress;
    // A fixed seed gives each run the same sequence.
    engine::random::SeededRandom random{20240611};
    game::balance::GameBalanceService service{characters, enemies, difficulty, progress, random};
};

}  // namespace test_balance
