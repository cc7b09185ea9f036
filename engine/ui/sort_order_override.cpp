/*
 * Loads an object's order offset and its raised flag from the component's fields.
 */
#include "engine/ui/sort_order_override.h"

#include "engine/scene/field_reader.h"

namespace engine::ui {

void SortOrderOverride::FromJson(scene::FieldReader& fields) {
    fields.Read("sortingOrder", sortingOrder);
    fields.Read("raised", _raised);
}

}  // namespace engine::ui
