#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/field.h"
#include "engine/di/inject.h"
#include "game/balance/base_data_service.h"
#include "game/balance/table_diagnostics.h"

namespace game::balance {

// The playable characters' base stats and growth, from the "Characters" table; the designer-set
// list stays when the table has no rows.
class CharactersConfig {
public:
    // The project-wide container injects the table data service after binding the configurations.
    using ConstructInject = engine::di::Inject<BaseDataService&>;

    struct CharacterParameters {
        std::string Id;
        float DamageBase = 0;
        float DamagePerLevel = 0;
        float DamagePerTier = 0;
        float HealthPointsBase = 0;
        float HealthPointsPerLevel = 0;
        float HealthPointsPerTier = 0;
        // Not in the table and read by no formula.
        float ArmorBase = 0;
        float ArmorPerLevel = 0;
        float ArmorPerTier = 0;

        bool operator==(const CharacterParameters&) const = default;
    };

    CharactersConfig() = default;
    explicit CharactersConfig(std::vector<CharacterParameters> charactersParameters)
        : _charactersParameters(std::move(charactersParameters)) {}

    // The asset's document ({"_charactersParameters": [...]}); unknown fields, and numbers outside
    // their type or range, are refused.
    static CharactersConfig FromRecord(const engine::data::Field& root);
    static CharactersConfig LoadFromFile(const std::filesystem::path& path);

    void Construct(const BaseDataService& baseDataService);
    void Construct(const BaseDataService& baseDataService, TableDiagnostics& diagnostics);

    const std::vector<CharacterParameters>& CharactersParameters() const { return _charactersParameters; }
    // The first record with this id; an all-zero record without id when there is none.
    CharacterParameters GetCharacterParameters(std::string_view id) const;

private:
    std::vector<CharacterParameters> _charactersParameters;
};

}  // namespace game::balance
