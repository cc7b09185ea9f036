/*
 * Runs the table loading as a check: CheckTables gathers problems into a result, and
 * RunCheckTables prints them and reduces them to pass or fail. One collecting TableDiagnostics is
 * handed to the socket installer, the balance configurations and the optional extra checks, so
 * their findings end up in one list. An exception ends the loading but not the report, because
 * issues gathered before it are still added.
 */
#include "game/balance/check_tables.h"

#include <algorithm>
#include <exception>

#include "game/balance/balance_tables.h"
#include "game/balance/base_data_service_installer.h"

namespace game::balance {

std::size_t TablesCheck::ErrorCount() const {
    return static_cast<std::size_t>(std::count_if(problems.begin(), problems.end(), [](const Problem& p) { return p.error; }));
}

TablesCheck CheckTables(const std::filesystem::path& dir, const std::filesystem::path& dataRoot,
                        const MoreTableChecks& more) {
    TablesCheck result;
    TableDiagnostics diagnostics(TableDiagnostics::Mode::Collect);
    try {
        const auto config = dataRoot / "config";
        // Only the file name of each reference is used: "a/b.csv" is looked up as dir/"b.csv".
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
        // Must run before the moves below, since it still reads difficulty.
        if (more) more(config, data, difficulty, diagnostics);
        // Reached only when nothing above threw, so the three records are either all set or all
        // absent. The progress configuration is checked but not returned.
        result.characters = std::move(characters);
        result.enemies = std::move(enemies);
        result.difficulty = std::move(difficulty);
    } catch (const std::exception& e) {
        // Not a table problem: a configuration asset the check cannot even read.
        result.problems.push_back({true, e.what()});
    }
    for (const auto& issue : diagnostics.Issues())
        result.problems.push_back({issue.severity == TableIssue::Severity::Error, issue.Describe()});
    return result;
}

bool RunCheckTables(const std::filesystem::path& dir, std::ostream& out, const std::filesystem::path& dataRoot,
                    const MoreTableChecks& more) {
    const TablesCheck check = CheckTables(dir, dataRoot, more);
    for (const auto& p : check.problems) out << (p.error ? "error: " : "warning: ") << p.text << '\n';
    // Everything that is not an error counts as a warning: 5 problems with 2 errors print 3
    // warnings.
    const std::size_t errors = check.ErrorCount();
    out << "check-tables " << dir.string() << ": " << errors << " error(s), " << check.problems.size() - errors
        << " warning(s)\n";
    return errors == 0;
}

}  // namespace game::balance
