#pragma once
#include <optional>
#include <vector>

#include "engine/render/image_geometry.h"
#include "engine/render/render_device.h"

namespace engine::render {

// Draws in canvas units on a device in pixels: one uniform scale and an offset (the letterbox),
// plus a stack of clip rectangles for masks.
class Painter {
public:
    Painter(IRenderDevice& device, Vec2 offset, float scale) : _device(device), _offset(offset), _scale(scale) {}

    IRenderDevice& Device() { return _device; }
    float Scale() const { return _scale; }
    Vec2 Offset() const { return _offset; }
    Vec2 ToPixels(Vec2 p) const { return p * _scale + _offset; }
    Rect ToPixels(const Rect& r) const { return {r.x * _scale + _offset.x, r.y * _scale + _offset.y, r.width * _scale, r.height * _scale}; }

    // Masks: what is drawn after a push shows only inside the rectangle (and the ones before).
    void PushClip(const Rect& canvasRect);
    void PopClip();
    std::optional<Rect> CurrentClip() const { return _clips.empty() ? std::nullopt : std::optional<Rect>(_clips.back()); }

    void Fill(const Rect& canvasRect, ui::Color color);
    void Draw(Texture& texture, const Rect* src, const Rect& canvasDst, ui::Color tint, double degrees = 0,
              Flip flip = Flip::None);
    // Geometry already in pixels (built from ToPixels rectangles).
    void Draw(Texture* texture, const ImageGeometry& geometry);
    // Quads already in pixels (particles).
    void DrawQuads(Texture* texture, std::span<const Quad> quads);

private:
    IRenderDevice& _device;
    Vec2 _offset;
    float _scale;
    std::vector<Rect> _clips;  // pixels, already intersected
};

}  // namespace engine::render
