#pragma once
#include <filesystem>
#include <vector>

#include "engine/data/data_error.h"
#include "game/ui/character_info/unit_class_icons_config.h"

namespace game::ui {

// The class icons: an entry for every class but None, each icon a file. Each problem names the
// game configuration and the entry.
std::vector<engine::data::DataError> CheckClassIcons(const UnitClassIconsConfig& config,
                                                     const std::filesystem::path& dataRoot);

// The class icons of the shipped game configuration, and the description-box templates the
// ability window names (each a file).
std::vector<engine::data::DataError> CheckCharacterInfoContent(const std::filesystem::path& dataRoot);

}  // namespace game::ui
