/*
 * Reads the colour and pointer-target flag that Graphic's subclasses have in common.
 */
#include "engine/ui/graphic.h"

#include "engine/scene/field_reader.h"
#include "engine/ui/ui_fields.h"

namespace engine::ui {

void Graphic::ReadGraphicFields(scene::FieldReader& f) {
    f.Read("color", color);
    f.Read("raycastTarget", raycastTarget);
}

}  // namespace engine::ui
