#pragma once
#include <string>

#include "engine/render/image_geometry.h"
#include "engine/render/ui_graphic.h"

namespace engine::render {

// A picture on the interface: whole, nine-sliced or filled. Without a sprite it is a plain
// coloured rectangle (a dimming backdrop). Sprites are paths under the art folder; SVG art is
// rasterised at rasterSize (0: the file's own size).
class Image : public UiGraphic {
public:
    std::string sprite;
    ImageType type = ImageType::Simple;
    FillSettings fill;
    Padding border;              // nine-slice insets in sprite pixels
    bool fillCenter = true;
    bool preserveAspect = false;
    float borderScale = 1;       // canvas units per sprite pixel of the border
    int rasterSize = 0;

    float FillAmount() const { return fill.amount; }
    void SetFillAmount(float amount) { fill.amount = amount < 0 ? 0 : (amount > 1 ? 1 : amount); }

    void DrawUi(UiDrawContext& context, const Rect& layout, const Rect& drawn, float drawScale, ui::Color tint) override;
    void FromJson(scene::FieldReader& fields) override;

private:
    ImageGeometry _geometry;
};

}  // namespace engine::render
