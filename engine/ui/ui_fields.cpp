/*
 * Turns template fields into points, colours and paddings; each overload reads the whole value
 * before assigning its output.
 */
#include "engine/ui/ui_fields.h"

#include "engine/ui/rich_text.h"

namespace engine::ui {

void FromField(const data::Field& field, Vec2& v) {
    const auto xy = field.Elements(2, "[x, y]");
    v = {xy[0].AsFloat(), xy[1].AsFloat()};
}

void FromField(const data::Field& field, Color& c) {
    if (field.IsString()) {
        auto parsed = ParseColor(field.StringRef());
        // Fail has to leave the function here, as the next line dereferences parsed.
        if (!parsed) field.Fail("not a colour: " + field.StringRef());
        c = *parsed;
        return;
    }
    if (!field.IsArray() || (field.Size() != 3 && field.Size() != 4))
        field.Fail("expected \"#rrggbb\" or [r, g, b, a], found " + field.Text());
    const auto rgba = field.Elements();
    // Three numbers mean an opaque colour: [1, 0, 0] becomes {1, 0, 0, 1}.
    c = {rgba[0].AsFloat(), rgba[1].AsFloat(), rgba[2].AsFloat(), rgba.size() == 4 ? rgba[3].AsFloat() : 1.0f};
}

void FromField(const data::Field& field, Padding& p) {
    if (field.IsNumber()) {
        const float v = field.AsFloat();
        // A single 8 means 8 on all four sides.
        p = {v, v, v, v};
        return;
    }
    const auto sides = field.Elements(4, "[left, top, right, bottom]");
    p = {sides[0].AsFloat(), sides[1].AsFloat(), sides[2].AsFloat(), sides[3].AsFloat()};
}

}  // namespace engine::ui
