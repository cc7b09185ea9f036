/*
 * Fits the reference canvas into the output and maps rectangles through that fit.
 */
#include "engine/ui/canvas_scaler.h"

#include <algorithm>

namespace engine::ui {

void CanvasScaler::SetOutputSize(Vec2 pixels) {
    _output = {std::max(pixels.x, 1.0f), std::max(pixels.y, 1.0f)};
    // The tighter axis decides: 540x960 in 1080x1080 gives min(2, 1.125) = 1.125, leaving side
    // bars of 236.25 pixels.
    _scale = std::min(_output.x / _reference.x, _output.y / _reference.y);
    Vec2 size = _reference * _scale;
    _viewport = {(_output.x - size.x) * 0.5f, (_output.y - size.y) * 0.5f, size.x, size.y};
}

Rect CanvasScaler::CanvasToOutput(const Rect& r) const {
    Vec2 p = CanvasToOutput(r.Position());
    return {p.x, p.y, r.width * _scale, r.height * _scale};
}

}  // namespace engine::ui
