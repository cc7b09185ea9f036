/*
 * Fills a rect's layout from JSON fields, with shorthand keys read before the specific ones.
 */
#include "engine/ui/rect_transform.h"

#include "engine/scene/field_reader.h"
#include "engine/ui/ui_fields.h"

namespace engine::ui {

void RectTransform::FromJson(scene::FieldReader& f) {
    // "stretch": true is the common full-parent case, with optional insets.
    bool stretch = false;
    // The order sets precedence: stretch replaces the whole layout, so it must come first, or it
    // would wipe values read from the other keys.
    f.Read("stretch", stretch);
    if (stretch) {
        Padding insets;
        f.Read("insets", insets);
        layout = LayoutRect::Stretch(insets.left, insets.top, insets.right, insets.bottom);
    }
    Vec2 anchor;
    // One anchor sets both corners, pinning the rect to a point of its parent.
    if (f.Read("anchor", anchor)) {
        layout.anchorMin = anchor;
        layout.anchorMax = anchor;
    }
    f.Read("anchorMin", layout.anchorMin);
    f.Read("anchorMax", layout.anchorMax);
    f.Read("pivot", layout.pivot);
    f.Read("position", layout.anchoredPosition);
    f.Read("size", layout.sizeDelta);
    f.Read("scale", layout.scale);
}

}  // namespace engine::ui
