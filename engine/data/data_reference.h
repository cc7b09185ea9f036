#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine::data {

// Why a reference ("templates/button.json", "tables/Characters.csv") names no file inside the data
// folder: it is empty, absolute, or climbs out with "..". None for a usable reference.
std::optional<std::string> DataReferenceProblem(std::string_view reference);

}  // namespace engine::data
