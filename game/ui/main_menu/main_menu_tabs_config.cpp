/*
 * Turns the data record of the tab bar into its button list, keeping the record's order. Each
 * entry is checked before it is appended, and a fault is reported on the field that holds it.
 */
#include "game/ui/main_menu/main_menu_tabs_config.h"

#include <algorithm>

namespace game::ui {

MainMenuTabsConfig MainMenuTabsConfig::FromRecord(const engine::data::Field& record) {
    record.RejectUnknown({"_buttonsSettings"});
    const auto list = record["_buttonsSettings"];
    if (list.Size() == 0) list.Fail("the tab bar needs at least one button");
    MainMenuTabsConfig config;
    for (const auto& entry : list.Elements()) {
        entry.RejectUnknown({"mainMenuButtonTemplate", "buttonType", "buttonText", "buttonSprite"});
        MainMenuButtonSetting s;
        s.mainMenuButtonTemplate = entry.Get<std::string>("mainMenuButtonTemplate");
        if (s.mainMenuButtonTemplate.empty()) entry["mainMenuButtonTemplate"].Fail("a button needs a template");
        s.buttonType = entry["buttonType"].AsEnum<MainMenuButtonType>();
        // Label and icon may be left out and then read as empty strings; template and type have no
        // such fallback.
        s.buttonText = entry.GetOr<std::string>("buttonText", "");
        s.buttonSprite = entry.GetOr<std::string>("buttonSprite", "");
        // Compares only with the entries already appended, so of two TeamTab buttons the later one
        // is reported.
        const bool twice = std::any_of(config._buttonsSettings.begin(), config._buttonsSettings.end(),
                                       [&s](const auto& other) { return other.buttonType == s.buttonType; });
        if (twice) entry["buttonType"].Fail("a second button of this type could never be reached");
        config._buttonsSettings.push_back(std::move(s));
    }
    return config;
}

}  // namespace game::ui
