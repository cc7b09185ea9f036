#pragma once
#include "engine/scene/component_registry.h"

namespace game::ui {

// The character window's and the ability window's components, by their type names.
void RegisterCharacterInfoComponents(engine::scene::ComponentRegistry& registry);

}  // namespace game::ui
