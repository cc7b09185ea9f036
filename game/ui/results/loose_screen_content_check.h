#pragma once
#include <filesystem>
#include <vector>

#include "engine/data/data_error.h"
#include "engine/scene/component_registry.h"

namespace game::ui {

// The defeat screen's hints: readable, every tab a known one, every picture and the hint
// template files of the data folder, and (given the components) the template holding a hint view.
std::vector<engine::data::DataError> CheckLooseScreenContent(const std::filesystem::path& dataRoot,
                                                             const engine::scene::ComponentRegistry* components);

}  // namespace game::ui
