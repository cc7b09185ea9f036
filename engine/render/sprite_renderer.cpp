#include "engine/render/sprite_renderer.h"

#include <cmath>
#include <numbers>

#include "engine/render/raster_size.h"
#include "engine/scene/field_reader.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_fields.h"

namespace engine::render {

float ScreenAngle(const CameraView& camera, const scene::Quat& rotation) {
    Vec3 right = rotation * Vec3{1, 0, 0};
    float x = scene::Dot(right, camera.Right());
    float y = scene::Dot(right, camera.Up());
    if (std::abs(x) < 1e-6f && std::abs(y) < 1e-6f) return 0;
    return -std::atan2(y, x) * 180.0f / std::numbers::pi_v<float>;
}

void SpriteRenderer::DrawWorld(Painter& painter, const CameraView& camera, TextureCache& textures) {
    if (color.a <= 0 || sprite.empty()) return;
    const auto& t = GameObject().Transform();
    Vec3 screen = WorldToScreen(camera, t.Position());
    if (screen.z < camera.nearClip || screen.z > camera.farClip) return;
    TexturePtr tex = textures.Load(sprite, rasterSize, rasterSize);
    if (!tex) return;
    Vec3 s = t.LossyScale();
    float k = camera.PixelsPerUnit(screen.z);
    ui::Vec2 drawn{size.x * std::abs(s.x) * k, size.y * std::abs(s.y) * k};
    Rect dst{screen.x - drawn.x * pivot.x, screen.y - drawn.y * pivot.y, drawn.x, drawn.y};
    int flip = (flipX != (s.x < 0) ? 1 : 0) | (flipY != (s.y < 0) ? 2 : 0);
    painter.Draw(*tex, nullptr, dst, color, ScreenAngle(camera, t.Rotation()), static_cast<Flip>(flip));
}

void SpriteRenderer::FromJson(scene::FieldReader& f) {
    ReadSortingFields(f);
    f.Read("sprite", sprite);
    ReadRasterSize(f, rasterSize);
    f.Read("size", size);
    f.Read("pivot", pivot);
    f.Read("color", color);
    f.Read("flipX", flipX);
    f.Read("flipY", flipY);
}

}  // namespace engine::render
