#include "engine/render/text_engine.h"

#include <cmath>

namespace engine::render {

FontFace FaceOf(const ui::TextStyle& s) {
    if (s.bold && s.italic) return FontFace::BoldItalic;
    if (s.bold) return FontFace::Bold;
    if (s.italic) return FontFace::Italic;
    return FontFace::Regular;
}

int TtfFontMetrics::PixelSize(const ui::TextStyle& style) const {
    return std::max(1, static_cast<int>(std::lround(style.size * _scale)));
}

float TtfFontMetrics::MeasureWidth(std::string_view utf8, const ui::TextStyle& style) {
    TTF_Font* font = _fonts.Get(FaceOf(style), PixelSize(style));
    if (!font || utf8.empty()) return 0;
    _scratch.assign(utf8);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, _scratch.c_str(), &w, &h) != 0) return 0;
    return static_cast<float>(w) / _scale;
}

ui::FontLineMetrics TtfFontMetrics::LineMetrics(const ui::TextStyle& style) {
    TTF_Font* font = _fonts.Get(FaceOf(style), PixelSize(style));
    if (!font) return {style.size * 0.8f, style.size * 0.2f, style.size * 1.2f};
    return {static_cast<float>(TTF_FontAscent(font)) / _scale, static_cast<float>(-TTF_FontDescent(font)) / _scale,
            static_cast<float>(TTF_FontLineSkip(font)) / _scale};
}

}  // namespace engine::render
