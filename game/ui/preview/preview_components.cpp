/*
 * Adds the preview's slot, picture raycaster and zone to the given registry, so that templates
 * read with it can name them.
 */
#include "game/ui/preview/preview_components.h"

#include "game/ui/preview/character_preview_container.h"
#include "game/ui/preview/preview_image_raycaster.h"
#include "game/ui/preview/preview_zone.h"

namespace game::ui {

void RegisterPreviewComponents(engine::scene::ComponentRegistry& registry) {
    registry.Register<CharacterPreviewContainer>();
    registry.Register<PreviewImageRaycaster>();
    registry.Register<PreviewZone>();
}

}  // namespace game::ui
