#include "game/ui/tutorials/tutorial_hints.h"

#include "engine/log/log.h"
#include "engine/scene/world.h"
#include "game/ui/tutorials/log_texts.h"

namespace game::ui {

void SetUpTutorialHints(TutorialManager& manager, const TutorialDataConfig& config, engine::scene::SceneObject& parent,
                        const TutorialHintFactory& make) {
    manager.ClearCreatedTutorialTemplates();
    manager.SetDefaultParent(&parent);
    for (const auto& entry : config.hintTemplatesData) {
        engine::scene::SceneObject& object = make(entry.hintTemplate);
        auto* view = object.GetComponent<TutorialView>();
        if (!view) engine::log::Error(tutorials::log_texts::kHintTemplateBroken, entry.hintTemplate);
        if (!manager.SetCreatedTutorialTemplates(entry.id, view)) object.GetWorld().Destroy(object);
    }
}

}  // namespace game::ui
