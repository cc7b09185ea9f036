/*
 * Makes the hint views from the configured templates and registers them with the tutorial manager,
 * and separately checks those templates without making any views in a scene. Set-up gives the
 * manager a clean state and a parent first, then adds one view per template. The check loads the
 * template files and collects the problems in a list.
 */
#include "game/ui/tutorials/tutorial_hints.h"

#include <exception>

#include "engine/data/document.h"
#include "engine/log/log.h"
#include "engine/scene/template_reader.h"
#include "engine/scene/world.h"
#include "game/ui/tutorials/log_texts.h"

namespace game::ui {

void SetUpTutorialHints(TutorialManager& manager, const TutorialDataConfig& config, engine::scene::SceneObject& parent,
                        const TutorialHintFactory& make) {
    // Clearing comes first, because an id that still holds a view from an earlier set-up would be
    // refused below.
    manager.ClearCreatedTutorialTemplates();
    manager.SetDefaultParent(&parent);
    for (const auto& entry : config.hintTemplatesData) {
        engine::scene::SceneObject& object = make(entry.hintTemplate);
        auto* view = object.GetComponent<TutorialView>();
        if (!view) engine::log::Error(tutorials::log_texts::kHintTemplateBroken, entry.hintTemplate);
        // A null view is refused here too, so a template without a TutorialView takes the same way
        // out as a taken id. Without the removal the object would stay in the world with no id
        // leading to it.
        if (!manager.SetCreatedTutorialTemplates(entry.id, view)) object.GetWorld().Destroy(object);
    }
}

std::vector<engine::data::DataError> CheckTutorialHintViews(const std::filesystem::path& dataRoot,
                                                            const engine::scene::ComponentRegistry& components) {
    std::vector<engine::data::DataError> problems;
    const std::string file(kTutorialDataConfigFile);
    try {
        const auto doc = engine::data::Document::Load(dataRoot / file, file);
        engine::scene::TemplateReader templates(dataRoot, components);
        for (const auto& entry : doc.Root()["hintTemplatesData"].Elements()) {
            const auto field = entry["hintTemplate"];
            const std::string reference = field.AsString();
            std::error_code ec;
            if (!std::filesystem::is_regular_file(dataRoot / reference, ec)) continue;
            // The inner try keeps one unreadable template from ending the loop, so the others are
            // still checked.
            try {
                if (!templates.Load(reference)->FindComponent<TutorialView>())
                    problems.emplace_back(file, field.Pointer(), reference + " holds no TutorialView");
            } catch (const std::exception& e) {
                problems.emplace_back(file, field.Pointer(), e.what());
            }
        }
    } catch (const engine::data::DataError& e) {
        problems.push_back(e);
    }
    return problems;
}

}  // namespace game::ui
