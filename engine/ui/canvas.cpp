/*
 * Loads a canvas's mode, sorting and world size by field name, straight into its public members.
 */
#include "engine/ui/canvas.h"

#include "engine/scene/field_reader.h"
#include "engine/ui/ui_fields.h"

namespace engine::ui {

void Canvas::FromJson(scene::FieldReader& f) {
    f.Read("mode", mode);
    f.Read("sortingOrder", sortingOrder);
    f.Read("overrideSorting", overrideSorting);
    f.Read("worldSize", worldSize);
}

}  // namespace engine::ui
