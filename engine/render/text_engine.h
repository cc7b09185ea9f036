#pragma once
#include <cstdint>

#include "engine/render/font_cache.h"
#include "engine/ui/text_layout.h"

namespace engine::render {

// How much text work was done, so that a frame of unchanged labels can be shown to do none.
struct TextStats {
    std::uint64_t layouts = 0;
    std::uint64_t rasterisedRuns = 0;
};

FontFace FaceOf(const ui::TextStyle& style);

// SDL_ttf measurements in canvas units at a given pixel scale: layout and drawing agree, so the
// link boxes a tap is tested against are where the link is drawn.
class TtfFontMetrics final : public ui::IFontMetrics {
public:
    TtfFontMetrics(FontCache& fonts, float pixelScale) : _fonts(fonts), _scale(pixelScale > 0 ? pixelScale : 1) {}
    float MeasureWidth(std::string_view utf8, const ui::TextStyle& style) override;
    ui::FontLineMetrics LineMetrics(const ui::TextStyle& style) override;
    int PixelSize(const ui::TextStyle& style) const;

private:
    FontCache& _fonts;
    float _scale;
    std::string _scratch;
};

// The fonts and counters shared by every label.
class TextEngine {
public:
    explicit TextEngine(FontFiles files = FontFiles::DejaVuSans()) : _fonts(std::move(files)) {}
    FontCache& Fonts() { return _fonts; }
    TextStats& Stats() { return _stats; }

private:
    FontCache _fonts;
    TextStats _stats;
};

}  // namespace engine::render
