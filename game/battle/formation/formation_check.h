#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace game::battle {

// One enemy team as the formations see it: its identifier, the formation it names (absent when
// the cell is empty) and how many units stand in it.
struct FormationTeamRow {
    std::string teamId;
    std::optional<std::string> formationId;
    std::size_t unitCount = 0;
};

// The formations' content: the configuration reads, and (when rows are given) every team's
// formation exists and has a point per unit; a team without a formation stands in the default
// one, which then needs the points. One line per problem, "file: /json/pointer: problem" or
// "Enemy_Teams/<team>/Formation_ID: problem".
std::vector<std::string> CheckFormationContent(const std::filesystem::path& dataRoot,
                                               const std::vector<FormationTeamRow>* rows);

}  // namespace game::battle
