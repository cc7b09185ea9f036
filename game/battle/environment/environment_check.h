#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace game::battle {

// One row of the difficulty table as the strip sees it: the level and its "Biom".
struct EnvironmentBiomeRow {
    std::int32_t level = 0;
    std::optional<std::string> biomId;
};

// The environment's content: the configuration reads, every chunk template it names exists, and
// (when rows are given) every level names an area that exists. One line per problem,
// "file: /json/pointer: problem" or "Difficulty/<level>/Biom: problem".
std::vector<std::string> CheckEnvironmentContent(const std::filesystem::path& dataRoot,
                                                 const std::vector<EnvironmentBiomeRow>* rows);

}  // namespace game::battle
