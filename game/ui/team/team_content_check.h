#pragma once
#include <filesystem>
#include <vector>

#include "engine/data/data_error.h"
#include "engine/scene/component_registry.h"

namespace game::ui::team {

// The card pool's and the element strip's configurations: readable, every template present and
// (given the components) holding a card or a badge of the element it is listed for. Each problem
// names its file and field.
std::vector<engine::data::DataError> CheckTeamScreenContent(const std::filesystem::path& dataRoot,
                                                            const engine::scene::ComponentRegistry* components);

}  // namespace game::ui::team
