#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/field.h"
#include "engine/di/inject.h"
#include "game/balance/base_data_service.h"
#include "game/balance/table_diagnostics.h"

namespace game::balance {

// Enemy strength coefficients ("Enemies") and enemy team make-up ("Enemy_Teams_Regular" followed
// by "Enemy_Teams_Bosses"); each designer-set list stays when its tables have no rows.
class EnemiesConfig {
public:
    // The project-wide container injects the table data service after binding the configurations.
    using ConstructInject = engine::di::Inject<BaseDataService&>;

    struct EnemyParameters {
        std::string Id;
        float DamageCoefficient = 0;
        float HealthPointsCoefficient = 0;

        bool operator==(const EnemyParameters&) const = default;
    };

    struct EnemiesTeamParameters {
        std::string Id;
        std::optional<std::string> FormationId;  // absent when the cell is empty
        std::vector<std::string> EnemiesIds;     // in column order

        bool operator==(const EnemiesTeamParameters&) const = default;
    };

    EnemiesConfig() = default;
    EnemiesConfig(std::vector<EnemyParameters> enemies, std::vector<EnemiesTeamParameters> teams)
        : _enemiesParameters(std::move(enemies)), _enemiesTeamsParameters(std::move(teams)) {}

    // The asset's document; unknown fields, and numbers outside their type or range, are refused.
    static EnemiesConfig FromRecord(const engine::data::Field& root);
    static EnemiesConfig LoadFromFile(const std::filesystem::path& path);

    void Construct(const BaseDataService& baseDataService);
    void Construct(const BaseDataService& baseDataService, TableDiagnostics& diagnostics);

    const std::vector<EnemyParameters>& EnemiesParameters() const { return _enemiesParameters; }
    const std::vector<EnemiesTeamParameters>& EnemiesTeamsParameters() const { return _enemiesTeamsParameters; }

    // The first record with the id, or an empty one.
    EnemyParameters GetEnemyParameters(std::string_view id) const;
    EnemiesTeamParameters GetEnemiesTeamParameters(std::string_view id) const;
    bool HasEnemy(std::string_view id) const;
    bool HasTeam(std::string_view id) const;

private:
    std::vector<EnemyParameters> _enemiesParameters;
    std::vector<EnemiesTeamParameters> _enemiesTeamsParameters;
};

}  // namespace game::balance
