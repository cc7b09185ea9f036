#pragma once
#include <memory>
#include <optional>
#include <string_view>

#include "engine/render/pixel_buffer.h"
#include "engine/ui/text_layout.h"

namespace engine::render {

enum class FontFace { Regular, Bold, Italic, BoldItalic };

FontFace FaceOf(const ui::TextStyle& style);

// A font's vertical measures at one pixel size: ascent above the baseline, descent below it
// (positive), and the distance from one baseline to the next.
struct FontPixelMetrics {
    int ascent = 0;
    int descent = 0;
    int lineSkip = 0;
};

// How one run of text is turned into pixels.
struct TextRunStyle {
    FontFace face = FontFace::Regular;
    int pixelSize = 1;
    int outline = 0;  // pixels; > 0: the run's outline, drawn behind it
    bool underline = false;
    bool strikethrough = false;
};

// The thin font back end: measures and rasterises text in pixels. The SDL_ttf back end opens
// real font files; tests bring their own fixed-width one.
class IFontBackend {
public:
    virtual ~IFontBackend() = default;
    // Nothing when the face cannot be opened.
    virtual std::optional<FontPixelMetrics> Metrics(FontFace face, int pixelSize) = 0;
    // The run's advance in pixels (0 when the face cannot be opened).
    virtual float MeasureWidth(std::string_view utf8, FontFace face, int pixelSize) = 0;
    // The run in white on transparent, to be tinted when drawn; nothing when it cannot be drawn.
    virtual std::optional<PixelBuffer> Render(std::string_view utf8, const TextRunStyle& style) = 0;
};

// For a device that draws nothing (the null device): text is measured by the real fonts, so
// layouts and link boxes are the ones a window would show, but runs are never rasterised; each
// stands in as a single pixel.
class MeasureOnlyFontBackend final : public IFontBackend {
public:
    explicit MeasureOnlyFontBackend(std::unique_ptr<IFontBackend> fonts) : _fonts(std::move(fonts)) {}

    std::optional<FontPixelMetrics> Metrics(FontFace face, int pixelSize) override {
        return _fonts->Metrics(face, pixelSize);
    }
    float MeasureWidth(std::string_view utf8, FontFace face, int pixelSize) override {
        return _fonts->MeasureWidth(utf8, face, pixelSize);
    }
    std::optional<PixelBuffer> Render(std::string_view, const TextRunStyle&) override {
        return PixelBuffer(1, 1, 0xffffffffu);
    }

private:
    std::unique_ptr<IFontBackend> _fonts;
};

}  // namespace engine::render
