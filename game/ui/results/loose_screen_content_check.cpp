/*
 * Collects the problems in the defeat screen's data as a list, first from the configuration and
 * then from the hint template it names.
 */
#include "game/ui/results/loose_screen_content_check.h"

#include <exception>
#include <string>

#include "engine/data/document.h"
#include "engine/scene/template_reader.h"
#include "game/ui/results/loose_screen_config.h"
#include "game/ui/results/loose_screen_hint_view.h"

namespace game::ui {

std::vector<engine::data::DataError> CheckLooseScreenContent(const std::filesystem::path& dataRoot,
                                                             const engine::scene::ComponentRegistry* components) {
    std::vector<engine::data::DataError> problems;
    const std::string file(kLooseScreenConfigFile);
    LooseScreenConfig config;
    try {
        config = LooseScreenConfig::FromRecord(engine::data::Document::Load(dataRoot / file, file).Root(), &dataRoot);
    } catch (const engine::data::DataError& e) {
        problems.push_back(e);
        // Without a readable configuration there is no template name to follow, so the check ends
        // with this one problem.
        return problems;
    }
    // Reading a template needs the component registry; without it only the configuration is
    // checked.
    if (!components) return problems;
    engine::scene::TemplateReader templates(dataRoot, *components);
    try {
        if (!templates.Load(config.hintViewTemplate)->FindComponent<LooseScreenHintView>())
            problems.emplace_back(file, "/hintViewTemplate", config.hintViewTemplate + " holds no hint view");
    } catch (const std::exception& e) {
        // Whatever goes wrong while loading the template is filed under the field that names it.
        problems.emplace_back(file, "/hintViewTemplate", e.what());
    }
    return problems;
}

}  // namespace game::ui
