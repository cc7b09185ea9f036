/*
 * Turns canvas rectangles into pixels and hands them to the device, dropping calls that would show
 * nothing: zero alpha, no indices, no quads. Clips are kept in pixels, and each push needs a
 * matching pop.
 */
#include "engine/render/painter.h"

namespace engine::render {

void Painter::PushClip(const Rect& canvasRect) {
    Rect r = ToPixels(canvasRect);
    // Clipping x 50..150 inside x 0..100 leaves 50..100, so an inner mask cannot widen an outer
    // one.
    if (!_clips.empty()) r = ui::Intersect(_clips.back(), r);
    _clips.push_back(r);
    _device.SetClip(r);
}

void Painter::PopClip() {
    if (_clips.empty()) return;
    _clips.pop_back();
    _device.SetClip(CurrentClip());
}

void Painter::Fill(const Rect& canvasRect, ui::Color color) {
    if (color.a <= 0) return;
    _device.FillRect(ToPixels(canvasRect), color.ToColor32());
}

void Painter::Draw(Texture& texture, const Rect* src, const Rect& canvasDst, ui::Color tint, double degrees, Flip flip) {
    if (tint.a <= 0) return;
    _device.DrawTexture(texture, src, ToPixels(canvasDst), tint.ToColor32(), degrees, flip);
}

void Painter::Draw(Texture* texture, const ImageGeometry& g) {
    if (g.indices.empty()) return;
    _device.DrawTriangles(texture, g.vertices, g.indices);
}

void Painter::DrawQuads(Texture* texture, std::span<const Quad> quads) {
    if (quads.empty()) return;
    _device.DrawQuads(texture, quads);
}

}  // namespace engine::render
