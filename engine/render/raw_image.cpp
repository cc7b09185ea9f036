/*
 * Draws a texture, or a camera's target when one is set, into a UI rectangle.
 */
#include "engine/render/raw_image.h"

#include "engine/render/camera_component.h"
#include "engine/scene/field_reader.h"

namespace engine::render {

void RawImage::DrawUi(UiDrawContext& ctx, const Rect&, const Rect& drawn, float, ui::Color tint) {
    const TexturePtr& tex = camera ? camera->Target() : texture;
    if (!tex) return;
    // uv is a fraction of the texture: {0.5, 0, 0.5, 1} on 200 x 100 pixels selects {100, 0, 100,
    // 100}.
    Rect src{uv.x * tex->Width(), uv.y * tex->Height(), uv.width * tex->Width(), uv.height * tex->Height()};
    ctx.painter.Draw(*tex, &src, drawn, color * tint);
}

void RawImage::FromJson(scene::FieldReader& f) {
    ReadGraphicFields(f);
    f.ReadRef("camera", camera);
}

}  // namespace engine::render
