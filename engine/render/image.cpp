/*
 * Draws an interface picture by one of three routes: a flat fill without a sprite, a direct
 * texture draw for simple images, or generated triangles for sliced and filled ones. The rectangle
 * is fitted to the picture's proportions before the route is chosen.
 */
#include "engine/render/image.h"

#include <algorithm>

#include "engine/render/raster_size.h"
#include "engine/scene/field_reader.h"
#include "engine/ui/ui_fields.h"

namespace engine::render {

void Image::DrawUi(UiDrawContext& ctx, const Rect&, const Rect& drawn, float drawScale, ui::Color tint) {
    ui::Color c = color * tint;
    if (c.a <= 0) return;
    // A non-empty override wins over the sprite; an empty one falls back to it.
    const std::string& path = (_override && !_override->empty()) ? *_override : sprite;
    if (path.empty()) {
        ctx.painter.Fill(drawn, c);
        return;
    }
    TexturePtr tex = ctx.textures.Load(path, rasterSize, rasterSize);
    // A sprite that gives no texture draws nothing, unlike an empty path, which fills the
    // rectangle.
    if (!tex) return;
    Vec2 texSize{static_cast<float>(tex->Width()), static_cast<float>(tex->Height())};
    SpriteFrame frame{{0, 0, texSize.x, texSize.y}, texSize, border};
    Rect dst = drawn;
    if (preserveAspect && type != ImageType::Sliced && texSize.x > 0 && texSize.y > 0) {
        // The tighter side sets the scale: a 200x100 texture in a 300x300 box gets k = 1.5, so it
        // is drawn 300x150, moved down by 75.
        float k = std::min(dst.width / texSize.x, dst.height / texSize.y);
        Vec2 size = texSize * k;
        dst = {dst.x + (dst.width - size.x) * 0.5f, dst.y + (dst.height - size.y) * 0.5f, size.x, size.y};
    }
    if (type == ImageType::Simple) {
        ctx.painter.Draw(*tex, nullptr, dst, c);
        return;
    }
    _geometry.Clear();
    // The geometry is built in output pixels, so the sliced border below is multiplied by the
    // painter's scale as well.
    Rect px = ctx.painter.ToPixels(dst);
    Color32 c32 = c.ToColor32();
    if (type == ImageType::Sliced) {
        AppendSliced(_geometry, px, frame, c32, borderScale * ctx.painter.Scale() * drawScale, fillCenter);
    } else {
        AppendFilled(_geometry, px, frame, c32, fill);
    }
    ctx.painter.Draw(tex.get(), _geometry);
}

void Image::FromJson(scene::FieldReader& f) {
    ReadGraphicFields(f);
    f.Read("sprite", sprite);
    f.Read("type", type);
    f.Read("fillMethod", fill.method);
    f.Read("fillOrigin", fill.origin);
    f.Read("fillAmount", fill.amount);
    f.Read("fillClockwise", fill.clockwise);
    f.Read("border", border);
    f.Read("fillCenter", fillCenter);
    f.Read("preserveAspect", preserveAspect);
    f.Read("borderScale", borderScale);
    ReadRasterSize(f, rasterSize);
}

}  // namespace engine::render
