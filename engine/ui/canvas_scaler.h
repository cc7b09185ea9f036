#pragma once
#include "engine/ui/geometry.h"

namespace engine::ui {

// Maps the reference resolution the screens are designed at onto the real output: uniformly
// scaled to fit and centred, with bars on the sides that do not fit (letterboxing), so a
// portrait layout stays whole on any window shape.
class CanvasScaler {
public:
    CanvasScaler(Vec2 reference = {540, 960}) : _reference(reference) {}

    void SetOutputSize(Vec2 pixels);
    Vec2 Reference() const { return _reference; }
    Vec2 OutputSize() const { return _output; }
    float ScaleFactor() const { return _scale; }
    // The part of the output (pixels) that shows the canvas.
    Rect Viewport() const { return _viewport; }
    Rect CanvasRect() const { return {0, 0, _reference.x, _reference.y}; }

    Vec2 OutputToCanvas(Vec2 pixels) const { return (pixels - _viewport.Position()) / _scale; }
    Vec2 CanvasToOutput(Vec2 canvas) const { return canvas * _scale + _viewport.Position(); }
    Rect CanvasToOutput(const Rect& r) const;

private:
    Vec2 _reference;
    Vec2 _output{540, 960};
    float _scale = 1;
    Rect _viewport{0, 0, 540, 960};
};

}  // namespace engine::ui
