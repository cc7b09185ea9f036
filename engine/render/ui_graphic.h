#pragma once
#include "engine/render/painter.h"
#include "engine/render/text_engine.h"
#include "engine/render/texture_cache.h"
#include "engine/ui/graphic.h"

namespace engine::render {

// The affine placement of an interface subtree: canvas point p goes to p * scale + offset.
// Scales of parents and children (a pressed button, a popping card) compose into it.
struct UiPlacement {
    Vec2 scale{1, 1};
    Vec2 offset{0, 0};
    Vec2 Apply(Vec2 p) const { return {p.x * scale.x + offset.x, p.y * scale.y + offset.y}; }
    Rect Apply(const Rect& r) const {
        Vec2 a = Apply(r.Position());
        return {a.x, a.y, r.width * scale.x, r.height * scale.y};
    }
};

struct UiDrawContext {
    Painter& painter;
    TextEngine& text;
    TextureCache& textures;
    // False when the device draws nothing: graphics are placed, not drawn.
    bool pixels = true;
};

// An interface graphic the renderer can draw. layout is the object's rectangle before scale,
// drawn the same rectangle where it lands on the canvas.
class UiGraphic : public ui::Graphic {
public:
    virtual void DrawUi(UiDrawContext& context, const Rect& layout, const Rect& drawn, float drawScale, ui::Color tint) = 0;
    // In place of DrawUi on a device that draws nothing: where the graphic landed, for whatever
    // it answers about itself later (a text's links).
    virtual void PlaceUi(UiDrawContext&, const Rect& /*layout*/, const Rect& /*drawn*/) {}
    // Another sprite to show for now (a pressed button's look); empty: the graphic's own.
    void SetSpriteOverride(const std::string* sprite) { _override = sprite; }

protected:
    const std::string* _override = nullptr;
};

}  // namespace engine::render
