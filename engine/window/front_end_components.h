#pragma once
#include "engine/scene/component_registry.h"

namespace engine::window {

// Names the front end's components for templates: RectTransform, Canvas, CanvasGroup, Image,
// RawImage, Text, UiButton, PointerDownArea, Toggle, ToggleGroup, Slider, ScrollView, Mask,
// VerticalLayoutGroup, HorizontalLayoutGroup, GridLayoutGroup, Camera, SpriteRenderer,
// ParticleSystem, AudioSource, Collider2D. ("Button" is left to the game's own button.)
void RegisterFrontEndComponents(scene::ComponentRegistry& registry);

}  // namespace engine::window
