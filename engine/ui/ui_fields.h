#pragma once
#include "engine/data/field.h"
#include "engine/ui/easing.h"
#include "engine/ui/geometry.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text_layout.h"

// How widget fields are written in templates: points [x, y]; colours "#rrggbb[aa]" or [r, g, b]
// or [r, g, b, a] in 0..1; paddings one number or [left, top, right, bottom]. Alignments and eases
// are written by the names of their enum tables.
namespace engine::ui {

void FromField(const data::Field& field, Vec2& v);
void FromField(const data::Field& field, Color& c);
void FromField(const data::Field& field, Padding& p);

}  // namespace engine::ui
