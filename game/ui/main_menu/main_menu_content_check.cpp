/*
 * Checks the tab list against the data on disk and gathers the problems instead of stopping at the
 * first. The list itself must load, since without it there are no entries to walk. After that each
 * entry has its template and its icon tested separately, so one entry can add two problems.
 */
#include "game/ui/main_menu/main_menu_content_check.h"

#include <exception>
#include <string>

#include "engine/data/document.h"
#include "engine/scene/template_reader.h"
#include "game/ui/main_menu/main_menu_tabs_config.h"

namespace game::ui {

std::vector<engine::data::DataError> CheckMainMenuContent(const std::filesystem::path& dataRoot,
                                                          const engine::scene::ComponentRegistry* components) {
    std::vector<engine::data::DataError> problems;
    const std::string file(kMainMenuTabsConfigFile);
    MainMenuTabsConfig config;
    try {
        config = MainMenuTabsConfig::FromRecord(engine::data::Document::Load(dataRoot / file, file).Root());
    } catch (const engine::data::DataError& e) {
        problems.push_back(e);
        return problems;
    }
    // Without a component registry templates cannot be built, so only their files' presence is
    // checked.
    std::optional<engine::scene::TemplateReader> templates;
    if (components) templates.emplace(dataRoot, *components);
    const auto& settings = config.ButtonsSettings();
    for (std::size_t i = 0; i < settings.size(); ++i) {
        // A zero-based path into the list: the third entry's problems start with
        // "/_buttonsSettings/2".
        const std::string at = "/_buttonsSettings/" + std::to_string(i);
        const auto& s = settings[i];
        std::error_code ec;
        // The error_code overload does not throw on a file system error; the path then simply
        // counts as missing.
        if (!std::filesystem::is_regular_file(engine::scene::ResolveDataPath(dataRoot, s.mainMenuButtonTemplate), ec)) {
            problems.emplace_back(file, at + "/mainMenuButtonTemplate", "no template file " + s.mainMenuButtonTemplate);
        } else if (templates) {
            // A template that fails to load becomes a problem of its own entry, and the loop goes
            // on to the next.
            try {
                if (!templates->Load(s.mainMenuButtonTemplate)->FindComponent<MainMenuButton>()) {
                    problems.emplace_back(file, at + "/mainMenuButtonTemplate",
                                          s.mainMenuButtonTemplate + " holds no main menu button");
                }
            } catch (const std::exception& e) {
                problems.emplace_back(file, at + "/mainMenuButtonTemplate", e.what());
            }
        }
        // An empty sprite is allowed and skips the check.
        if (!s.buttonSprite.empty() &&
            !std::filesystem::is_regular_file(engine::scene::ResolveDataPath(dataRoot, s.buttonSprite), ec)) {
            problems.emplace_back(file, at + "/buttonSprite", "no image file " + s.buttonSprite);
        }
    }
    return problems;
}

}  // namespace game::ui
