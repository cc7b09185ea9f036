#include "game/balance/characters_config.h"

#include <nlohmann/json.hpp>

#include "game/balance/config_json.h"
#include "game/balance/table_reader.h"

namespace game::balance {

CharactersConfig CharactersConfig::FromJson(const nlohmann::json& json, std::string_view source) {
    std::vector<CharacterParameters> list;
    const auto items = RequireList(json, "_charactersParameters", source);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string where = std::string(source) + " _charactersParameters[" + std::to_string(i) + "]";
        const auto& j = items.at(i);
        CharacterParameters p;
        p.Id = RequireField<std::string>(j, "Id", where);
        p.DamageBase = RequireField<float>(j, "DamageBase", where);
        p.DamagePerLevel = RequireField<float>(j, "DamagePerLevel", where);
        p.DamagePerTier = RequireField<float>(j, "DamagePerTier", where);
        p.HealthPointsBase = RequireField<float>(j, "HealthPointsBase", where);
        p.HealthPointsPerLevel = RequireField<float>(j, "HealthPointsPerLevel", where);
        p.HealthPointsPerTier = RequireField<float>(j, "HealthPointsPerTier", where);
        p.ArmorBase = j.value("ArmorBase", 0.0f);
        p.ArmorPerLevel = j.value("ArmorPerLevel", 0.0f);
        p.ArmorPerTier = j.value("ArmorPerTier", 0.0f);
        list.push_back(std::move(p));
    }
    return CharactersConfig(std::move(list));
}

CharactersConfig CharactersConfig::LoadFromFile(const std::filesystem::path& path) {
    return FromJson(ReadConfigJson(path), path.string());
}

void CharactersConfig::Construct(const BaseDataService& baseDataService) {
    TableDiagnostics diagnostics;
    Construct(baseDataService, diagnostics);
}

void CharactersConfig::Construct(const BaseDataService& baseDataService, TableDiagnostics& diagnostics) {
    const TableReader table(baseDataService, diagnostics);
    const auto ids = table.Keys("Characters", "ID");
    if (ids.empty()) {
        table.RequireRows(!_charactersParameters.empty(), "Characters", "characters");
        return;
    }
    std::vector<CharacterParameters> list;
    list.reserve(ids.size());
    for (const auto* id : ids) {
        CharacterParameters p;
        p.Id = id->Value();
        p.DamageBase = table.Single(*id, "Dmg_Base");
        p.DamagePerLevel = table.Single(*id, "Dmg_pLvl");
        p.DamagePerTier = table.Single(*id, "Dmg_pTier");
        p.HealthPointsBase = table.Single(*id, "HP_Base");
        p.HealthPointsPerLevel = table.Single(*id, "HP_pLvl");
        p.HealthPointsPerTier = table.Single(*id, "HP_pTier");
        list.push_back(std::move(p));
    }
    _charactersParameters = std::move(list);
}

CharactersConfig::CharacterParameters CharactersConfig::GetCharacterParameters(std::string_view id) const {
    for (const auto& p : _charactersParameters)
        if (p.Id == id) return p;
    return {};
}

}  // namespace game::balance
