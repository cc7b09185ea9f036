#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/field.h"
#include "game/ui/main_menu_button_type.h"

namespace game::ui {

inline constexpr std::string_view kLooseScreenConfigFile = "config/loose_screen_config.json";

// One hint of the defeat screen: the tab it leads to, its picture and its text.
struct LooseScreenHintInfo {
    MainMenuButtonType screenType = MainMenuButtonType::TeamTab;
    std::string hintBackground;  // an image reference
    std::string hintText;
};

// The defeat screen's hints in display order ("looseScreenVariants") and the template each is
// drawn with ("hintViewTemplate").
struct LooseScreenConfig {
    std::vector<LooseScreenHintInfo> looseScreenVariants;
    std::string hintViewTemplate;

    const std::vector<LooseScreenHintInfo>& HintVariants() const { return looseScreenVariants; }

    // Every hint with a tab name, a text and a picture; with a data folder, the picture and the
    // template must be files in it. Errors name the file and the JSON pointer.
    static LooseScreenConfig FromRecord(const engine::data::Field& record, const std::filesystem::path* dataRoot = nullptr);
};

}  // namespace game::ui
