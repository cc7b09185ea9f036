#include "engine/render/sprite_renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/raster_size.h"
#include "engine/render/side_view.h"
#include "engine/scene/field_reader.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_fields.h"

namespace engine::render {

float ScreenAngle(const CameraView& camera, const scene::Quat& rotation) {
    // The picture's up axis, not its right one: a turn about the vertical (a character facing
    // the other way, which shows as a mirror) leaves up where it was, whichever way the camera
    // looks from, while the right axis of a side-on sprite points into the screen, where its
    // angle means nothing.
    Vec3 up = rotation * Vec3{0, 1, 0};
    float x = scene::Dot(up, camera.Right());
    float y = scene::Dot(up, camera.Up());
    if (std::abs(x) < 1e-6f && std::abs(y) < 1e-6f) return 0;
    return std::atan2(x, y) * 180.0f / std::numbers::pi_v<float>;
}

const std::string& SpriteRenderer::ShownSprite() const {
    if (_frame < 0 || frames.empty()) return sprite;
    return frames[std::min(static_cast<std::size_t>(_frame), frames.size() - 1)];
}

ui::Color SpriteRenderer::ShownColor() const { return color * ui::Color{_tint.r, _tint.g, _tint.b, _tint.a}; }

void SpriteRenderer::DrawWorld(Painter& painter, const CameraView& camera, TextureCache& textures) {
    const ui::Color shownColor = ShownColor();
    const std::string& shown = ShownSprite();
    if (shownColor.a <= 0 || shown.empty()) return;
    const auto& t = GameObject().Transform();
    Vec3 screen = WorldToScreen(camera, t.Position());
    if (screen.z < camera.nearClip || screen.z > camera.farClip) return;
    TexturePtr tex = textures.Load(shown, rasterSize, rasterSize);
    if (!tex) return;
    Vec3 s = t.LossyScale();
    float k = camera.PixelsPerUnit(screen.z);
    ui::Vec2 drawn{size.x * std::abs(s.x) * k, size.y * std::abs(s.y) * k};
    Rect dst{screen.x - drawn.x * pivot.x, screen.y - drawn.y * pivot.y, drawn.x, drawn.y};
    // In the side view a character turned round (180 degrees of yaw) is its picture mirrored.
    const bool mirrored = MirroredInView(camera, t.Rotation());
    int flip = ((flipX != (s.x < 0)) != mirrored ? 1 : 0) | (flipY != (s.y < 0) ? 2 : 0);
    painter.Draw(*tex, nullptr, dst, shownColor, ScreenAngle(camera, t.Rotation()), static_cast<Flip>(flip));
}

void SpriteRenderer::FromJson(scene::FieldReader& f) {
    ReadSortingFields(f);
    f.Read("sprite", sprite);
    f.Read("frames", frames);
    ReadRasterSize(f, rasterSize);
    f.Read("size", size);
    f.Read("pivot", pivot);
    f.Read("color", color);
    f.Read("flipX", flipX);
    f.Read("flipY", flipY);
}

}  // namespace engine::render
