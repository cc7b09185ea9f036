#pragma once
#include <cstddef>
#include <optional>

#include "engine/render/font_backend.h"

namespace engine::render::testing {

// A font without files: every character half the pixel size wide, runs rasterised as white
// boxes of their width and line height.
class FixedFontBackend final : public IFontBackend {
public:
    std::optional<FontPixelMetrics> Metrics(FontFace, int pixelSize) override {
        return FontPixelMetrics{pixelSize * 4 / 5, pixelSize / 5, pixelSize * 6 / 5};
    }
    float MeasureWidth(std::string_view utf8, FontFace, int pixelSize) override {
        return static_cast<float>(Characters(utf8)) * static_cast<float>(pixelSize) * 0.5f;
    }
    std::optional<PixelBuffer> Render(std::string_view utf8, const TextRunStyle& style) override {
        ++rendered;
        const int width = static_cast<int>(MeasureWidth(utf8, style.face, style.pixelSize)) + 2 * style.outline;
        return PixelBuffer(width, style.pixelSize * 6 / 5 + 2 * style.outline, 0xffffffffu);
    }

    int rendered = 0;

private:
    static std::size_t Characters(std::string_view utf8) {
        std::size_t chars = 0;
        for (std::size_t i = 0; i < utf8.size(); i += ui::Utf8SequenceLength(static_cast<unsigned char>(utf8[i]))) {
            ++chars;
        }
        return chars;
    }
};

}  // namespace engine::render::testing
