#include "game/balance/check_tables.h"

#include <exception>

#include "game/balance/balance_tables.h"
#include "game/balance/base_data_service_installer.h"

namespace game::balance {

bool RunCheckTables(const std::filesystem::path& dir, std::ostream& out, const std::filesystem::path& dataRoot,
                    const MoreTableChecks& more) {
    TableDiagnostics diagnostics(TableDiagnostics::Mode::Collect);
    try {
        const auto config = dataRoot / "config";
        const auto installer = BaseDataServiceInstaller::Load(
            config / "data_sockets.json",
            [&dir](std::string_view reference) { return dir / std::filesystem::path(reference).filename(); },
            &diagnostics);
        const BaseDataService data(installer.GetSockets());
        auto characters = CharactersConfig::LoadFromFile(config / "characters_config.json");
        auto enemies = EnemiesConfig::LoadFromFile(config / "enemies_config.json");
        auto difficulty = DifficultyConfig::LoadFromFile(config / "difficulty_config.json");
        auto progress = ProgressConfig::LoadFromFile(config / "progress_config.json");
        ConstructBalanceConfigs(data, characters, enemies, difficulty, progress, diagnostics);
        if (more) more(config, data, difficulty, diagnostics);
    } catch (const std::exception& e) {
        // Not a table problem: a configuration asset the check cannot even read.
        out << "error: " << e.what() << '\n';
        return false;
    }
    for (const auto& issue : diagnostics.Issues())
        out << (issue.severity == TableIssue::Severity::Error ? "error: " : "warning: ") << issue.Describe() << '\n';
    out << "check-tables " << dir.string() << ": " << diagnostics.ErrorCount() << " error(s), "
        << diagnostics.WarningCount() << " warning(s)\n";
    return diagnostics.ErrorCount() == 0;
}

}  // namespace game::balance
