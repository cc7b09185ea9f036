#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/data/data_error.h"
#include "engine/scene/component_registry.h"

#include "engine/scene/scene_object.h"
#include "game/ui/tutorials/tutorial_config.h"
#include "game/ui/tutorials/tutorial_manager.h"

namespace game::ui {

// Makes one hint view under `parent` from a template reference.
using TutorialHintFactory = std::function<engine::scene::SceneObject&(const std::string& hintTemplate)>;

// The main menu's set-up of the manager: the hints it made before are forgotten, `parent` (the
// menu) becomes where hints go back to, and every template of the configuration is made and
// registered under its id. A template without a TutorialView is logged and its object removed;
// an id made twice keeps its first view.
void SetUpTutorialHints(TutorialManager& manager, const TutorialDataConfig& config, engine::scene::SceneObject& parent,
                        const TutorialHintFactory& make);

// check-content's part for the hint views: every hint template that is a file reads as a
// template and holds a TutorialView (a missing file is the configuration check's to report).
std::vector<engine::data::DataError> CheckTutorialHintViews(const std::filesystem::path& dataRoot,
                                                            const engine::scene::ComponentRegistry& components);

}  // namespace game::ui
