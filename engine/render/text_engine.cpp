/*
 * Translates between canvas units, in which text is laid out, and the whole pixel sizes at which
 * the font back end works.
 */
#include "engine/render/text_engine.h"

#include <algorithm>
#include <cmath>

namespace engine::render {

FontFace FaceOf(const ui::TextStyle& s) {
    if (s.bold && s.italic) return FontFace::BoldItalic;
    if (s.bold) return FontFace::Bold;
    if (s.italic) return FontFace::Italic;
    return FontFace::Regular;
}

// Size 12.4 at scale 1.5 is 18.6 and becomes 19; tiny sizes stop at 1.
int FontMetrics::PixelSize(const ui::TextStyle& style) const {
    return std::max(1, static_cast<int>(std::lround(style.size * _scale)));
}

float FontMetrics::MeasureWidth(std::string_view utf8, const ui::TextStyle& style) {
    return _fonts.MeasureWidth(utf8, FaceOf(style), PixelSize(style)) / _scale;
}

ui::FontLineMetrics FontMetrics::LineMetrics(const ui::TextStyle& style) {
    auto m = _fonts.Metrics(FaceOf(style), PixelSize(style));
    if (!m) return {style.size * 0.8f, style.size * 0.2f, style.size * 1.2f};
    return {static_cast<float>(m->ascent) / _scale, static_cast<float>(m->descent) / _scale,
            static_cast<float>(m->lineSkip) / _scale};
}

}  // namespace engine::render
