/*
 * Fills the character list from one of two sources: a JSON document at load time, then the
 * "Characters" table when Construct runs. FromRecord and LoadFromFile build a whole object, while
 * Construct replaces the list inside an existing one. A table with rows therefore overrides the
 * document completely, and records are not merged by Id. Lookups afterwards scan whichever list
 * was stored last.
 */
#include "game/balance/characters_config.h"

#include "engine/data/document.h"
#include "game/balance/table_reader.h"

namespace game::balance {

CharactersConfig CharactersConfig::FromRecord(const engine::data::Field& root) {
    root.RejectUnknown({"_charactersParameters"});
    std::vector<CharacterParameters> list;
    for (const engine::data::Field& j : root["_charactersParameters"].Elements()) {
        j.RejectUnknown({"Id", "DamageBase", "DamagePerLevel", "DamagePerTier", "HealthPointsBase",
                         "HealthPointsPerLevel", "HealthPointsPerTier", "ArmorBase", "ArmorPerLevel", "ArmorPerTier"});
        CharacterParameters p;
        p.Id = j.Get<std::string>("Id");
        p.DamageBase = j.Get<float>("DamageBase");
        p.DamagePerLevel = j.Get<float>("DamagePerLevel");
        p.DamagePerTier = j.Get<float>("DamagePerTier");
        p.HealthPointsBase = j.Get<float>("HealthPointsBase");
        p.HealthPointsPerLevel = j.Get<float>("HealthPointsPerLevel");
        p.HealthPointsPerTier = j.Get<float>("HealthPointsPerTier");
        // The armor fields may be missing from the document and then count as 0, unlike the fields
        // read with Get above.
        p.ArmorBase = j.GetOr("ArmorBase", 0.0f);
        p.ArmorPerLevel = j.GetOr("ArmorPerLevel", 0.0f);
        p.ArmorPerTier = j.GetOr("ArmorPerTier", 0.0f);
        list.push_back(std::move(p));
    }
    return CharactersConfig(std::move(list));
}

CharactersConfig CharactersConfig::LoadFromFile(const std::filesystem::path& path) {
    // The temporary Document lives until the full expression ends, so the root stays usable
    // throughout FromRecord.
    return FromRecord(engine::data::Document::Load(path).Root());
}

void CharactersConfig::Construct(const BaseDataService& baseDataService) {
    TableDiagnostics diagnostics;
    Construct(baseDataService, diagnostics);
}

void CharactersConfig::Construct(const BaseDataService& baseDataService, TableDiagnostics& diagnostics) {
    const TableReader table(baseDataService, diagnostics);
    const auto ids = table.Keys("Characters", "ID");
    // Without keys the list from the document stays. RequireRows is told whether that list holds
    // anything to fall back on.
    if (ids.empty()) {
        table.RequireRows(!_charactersParameters.empty(), "Characters", "characters");
        return;
    }
    std::vector<CharacterParameters> list;
    list.reserve(ids.size());
    for (const auto* id : ids) {
        // Armor is not read here, so it stays 0 even if the document had set it for the same Id.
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
    // Stored only after every row was read, so an exception in the loop leaves the previous list
    // whole.
    _charactersParameters = std::move(list);
}

CharactersConfig::CharacterParameters CharactersConfig::GetCharacterParameters(std::string_view id) const {
    for (const auto& p : _charactersParameters)
        if (p.Id == id) return p;
    return {};
}

}  // namespace game::balance
