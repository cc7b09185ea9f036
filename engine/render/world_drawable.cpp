/*
 * Reads a drawable's layer and sorting fields, for subclasses to call while reading their own.
 */
#include "engine/render/world_drawable.h"

#include "engine/scene/field_reader.h"

namespace engine::render {

void WorldDrawable::ReadSortingFields(scene::FieldReader& f) {
    f.Read("layer", layer);
    f.Read("sortingLayer", sortingLayer);
    f.Read("orderInLayer", orderInLayer);
}

}  // namespace engine::render
