#pragma once
#include <vector>

#include "engine/data/field.h"
#include "game/ui/main_menu/main_menu_button.h"

namespace game::ui {

// The tab bar's buttons in display order ("_buttonsSettings"): each names its template, type,
// label and icon.
struct MainMenuTabsConfig {
    std::vector<MainMenuButtonSetting> _buttonsSettings;

    const std::vector<MainMenuButtonSetting>& ButtonsSettings() const { return _buttonsSettings; }

    // At least one button, a template for each, and no type twice (the menu finds a button by
    // its type, so a second one of a type could never be reached).
    static MainMenuTabsConfig FromRecord(const engine::data::Field& record);
};

}  // namespace game::ui
