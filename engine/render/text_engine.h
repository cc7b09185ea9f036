#pragma once
#include <cstdint>
#include <memory>

#include "engine/render/font_backend.h"
#include "engine/ui/text_layout.h"

namespace engine::render {

// How much text work was done, so that a frame of unchanged labels can be shown to do none.
struct TextStats {
    std::uint64_t layouts = 0;
    std::uint64_t rasterisedRuns = 0;
};

// The font back end's measurements in canvas units at a given pixel scale: layout and drawing
// agree, so the link boxes a tap is tested against are where the link is drawn.
class FontMetrics final : public ui::IFontMetrics {
public:
    FontMetrics(IFontBackend& fonts, float pixelScale) : _fonts(fonts), _scale(pixelScale > 0 ? pixelScale : 1) {}
    float MeasureWidth(std::string_view utf8, const ui::TextStyle& style) override;
    ui::FontLineMetrics LineMetrics(const ui::TextStyle& style) override;
    int PixelSize(const ui::TextStyle& style) const;

private:
    IFontBackend& _fonts;
    float _scale;
};

// The fonts and counters shared by every label.
class TextEngine {
public:
    explicit TextEngine(std::unique_ptr<IFontBackend> fonts) : _fonts(std::move(fonts)) {}
    IFontBackend& Fonts() { return *_fonts; }
    TextStats& Stats() { return _stats; }

private:
    std::unique_ptr<IFontBackend> _fonts;
    TextStats _stats;
};

}  // namespace engine::render
