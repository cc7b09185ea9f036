/*
 * Loads the group's own values into state; the clip's tint, which Shown() multiplies in, stays
 * untouched.
 */
#include "engine/ui/canvas_group.h"

#include "engine/scene/field_reader.h"

namespace engine::ui {

void CanvasGroup::FromJson(scene::FieldReader& f) {
    f.Read("alpha", state.alpha);
    f.Read("interactable", state.interactable);
    f.Read("blocksPointer", state.blocksPointer);
    f.Read("ignoreParentGroups", state.ignoreParentGroups);
}

}  // namespace engine::ui
