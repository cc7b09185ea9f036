/*
 * Loads the formation configuration, then holds each enemy team against it. A team's formation is
 * resolved by the same rule as in the formation service, except that an unknown identifier is a
 * problem here rather than a fallback.
 */
#include "game/battle/formation/formation_check.h"

#include <exception>

#include "engine/data/document.h"
#include "engine/data/field.h"
#include "game/battle/formation/formation_config.h"

namespace game::battle {

std::vector<std::string> CheckFormationContent(const std::filesystem::path& dataRoot,
                                               const std::vector<FormationTeamRow>* rows) {
    std::vector<std::string> problems;
    const std::string file(kFormationConfigFile);
    FormationConfig config;
    try {
        config = FormationConfig::FromRecord(engine::data::Document::Load(dataRoot / file, file).Root());
    } catch (const std::exception& e) {
        problems.emplace_back(e.what());
        // Without a readable configuration there is nothing to hold the rows against, so the load
        // error is the only line returned.
        return problems;
    }
    if (rows == nullptr) return problems;
    for (const auto& row : *rows) {
        const std::string place = "Enemy_Teams/" + row.teamId + "/Formation_ID: ";
        // The default applies to an absent identifier as well as to an empty one; the name beside
        // it is only for the message.
        const FormationTemplate* formation = &config._defaultFormation;
        std::string name = "the default formation";
        if (row.formationId && !row.formationId->empty()) {
            formation = config.GetFormation(*row.formationId);
            name = "formation '" + *row.formationId + "'";
            if (formation == nullptr) {
                problems.push_back(place + "no formation '" + *row.formationId + "' in " + file);
                // Skips the point count, since there is no formation to count.
                continue;
            }
        }
        // Spare points are fine, only a shortage is reported: 3 points for 5 units gives a line, 5
        // points for 3 units does not.
        if (formation->formationPoints.size() < row.unitCount)
            problems.push_back(place + name + " has " + std::to_string(formation->formationPoints.size()) +
                               " points for " + std::to_string(row.unitCount) + " units");
    }
    return problems;
}

}  // namespace game::battle
