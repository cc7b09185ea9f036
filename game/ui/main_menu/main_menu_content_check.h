#pragma once
#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/data/data_error.h"
#include "engine/scene/component_registry.h"

namespace game::ui {

inline constexpr std::string_view kMainMenuTabsConfigFile = "config/main_menu_tabs_config.json";

// The tab list: readable, every template present (and, given the components, holding a main
// menu button), every icon present. Each problem names its file and field.
std::vector<engine::data::DataError> CheckMainMenuContent(const std::filesystem::path& dataRoot,
                                                          const engine::scene::ComponentRegistry* components);

}  // namespace game::ui
