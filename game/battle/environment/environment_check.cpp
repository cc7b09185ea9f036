/*
 * Gathers content problems as text instead of stopping at the first. It loads the environment
 * configuration, looks on disk for the template of each chunk, then matches the level rows against
 * the areas. A configuration that fails to load ends the check at once, since the later steps need
 * its areas.
 */
#include "game/battle/environment/environment_check.h"

#include <exception>

#include "engine/data/document.h"
#include "engine/data/field.h"
#include "game/battle/environment/environment_config.h"

namespace game::battle {

std::vector<std::string> CheckEnvironmentContent(const std::filesystem::path& dataRoot,
                                                 const std::vector<EnvironmentBiomeRow>* rows) {
    std::vector<std::string> problems;
    const std::string file(kEnvironmentConfigFile);
    EnvironmentConfig config;
    try {
        config = EnvironmentConfig::FromRecord(engine::data::Document::Load(dataRoot / file, file).Root());
    } catch (const std::exception& e) {
        problems.emplace_back(e.what());
        return problems;
    }
    if (config._areas.empty()) problems.push_back(file + ": /_areas: no environment area");
    for (const auto& [id, area] : config._areas) {
        for (std::size_t i = 0; i < area.Chunks().size(); ++i) {
            const std::filesystem::path path = dataRoot / "templates" / (area.Chunks()[i] + ".json");
            std::error_code ec;
            // The index counts from 0, so a missing second chunk of area "hills" is reported at
            // /_areas/hills/_chunks/1.
            if (!std::filesystem::is_regular_file(path, ec))
                problems.push_back(file + ": /_areas/" + engine::data::EscapePointerToken(id) + "/_chunks/" +
                                   std::to_string(i) + ": no template file templates/" + area.Chunks()[i] + ".json");
        }
    }
    // Null rows skip the level check, leaving only the configuration and its templates examined.
    if (rows != nullptr) {
        for (const auto& row : *rows) {
            const std::string place = "Difficulty/" + std::to_string(row.level) + "/Biom: ";
            // Absent and empty identifiers are sorted out first, so the lookup below can
            // dereference biomId.
            if (!row.biomId || row.biomId->empty()) {
                problems.push_back(place + "is empty: every level needs an environment area");
            } else if (config.GetArea(*row.biomId) == nullptr) {
                problems.push_back(place + "no environment area '" + *row.biomId + "' in " + file);
            }
        }
    }
    return problems;
}

}  // namespace game::battle
