#pragma once
#include "engine/scene/component_registry.h"

namespace game::ui {

// The preview's components, as scene and template files name them.
void RegisterPreviewComponents(engine::scene::ComponentRegistry& registry);

}  // namespace game::ui
