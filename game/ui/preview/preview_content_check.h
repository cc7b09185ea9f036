#pragma once
#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/data/data_error.h"
#include "engine/scene/component_registry.h"

namespace game::ui {

inline constexpr std::string_view kTeamPreviewImageTemplate = "templates/preview/team_preview_image.json";
inline constexpr std::string_view kCharacterPreviewImageTemplate = "templates/preview/character_preview_image.json";
inline constexpr std::string_view kPreviewSlotTemplate = "templates/preview/preview_slot.json";

// The preview's templates: each file reads, every picture it names exists, and (with the
// components) each pictures template carries the picture and its raycaster, the slot template a
// slot and the collider a tap hits. One problem per line, naming the file and field.
std::vector<engine::data::DataError> CheckPreviewContent(const std::filesystem::path& dataRoot,
                                                         const engine::scene::ComponentRegistry* components);

}  // namespace game::ui
