#include "engine/render/sdl_font_backend.h"

#include <algorithm>

#include "engine/log/log.h"
#include "engine/render/sdl_image_codec.h"

namespace engine::render {

FontFiles FontFiles::DejaVuSans() {
    const std::string dir = "/usr/share/fonts/truetype/dejavu/";
    return {dir + "DejaVuSans.ttf", dir + "DejaVuSans-Bold.ttf", dir + "DejaVuSans-Oblique.ttf",
            dir + "DejaVuSans-BoldOblique.ttf"};
}

const std::string& FontFiles::Of(FontFace face) const {
    switch (face) {
        case FontFace::Bold: return bold;
        case FontFace::Italic: return italic;
        case FontFace::BoldItalic: return boldItalic;
        default: return regular;
    }
}

TtfSession::TtfSession() {
    _ok = TTF_Init() == 0;
    if (!_ok) log::Error("Cannot start the font renderer: {}", TTF_GetError());
}

TtfSession::~TtfSession() {
    if (_ok) TTF_Quit();
}

SdlFontBackend::SdlFontBackend(FontFiles files) : _files(std::move(files)) {}

TTF_Font* SdlFontBackend::Get(FontFace face, int pixelSize, int outline) {
    if (!_ttf.Ok()) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, 1000);
    auto key = std::make_tuple(face, pixelSize, outline);
    if (auto it = _fonts.find(key); it != _fonts.end()) return it->second.get();
    sdl::FontHandle font(TTF_OpenFont(_files.Of(face).c_str(), pixelSize));
    if (!font && face != FontFace::Regular) {
        // A missing bold or italic file falls back to the regular face, drawn in that style.
        font.reset(TTF_OpenFont(_files.regular.c_str(), pixelSize));
        if (font) {
            TTF_SetFontStyle(font.get(), face == FontFace::Bold         ? TTF_STYLE_BOLD
                                         : face == FontFace::Italic     ? TTF_STYLE_ITALIC
                                                                        : TTF_STYLE_BOLD | TTF_STYLE_ITALIC);
        }
    }
    if (!font) {
        if (!_reported[face]) {
            _reported[face] = true;
            log::Error("Cannot open font {}: {}", _files.Of(face), TTF_GetError());
        }
        return nullptr;
    }
    TTF_SetFontHinting(font.get(), TTF_HINTING_LIGHT);
    if (outline > 0) TTF_SetFontOutline(font.get(), outline);
    TTF_Font* raw = font.get();
    _fonts.emplace(key, std::move(font));
    return raw;
}

std::optional<FontPixelMetrics> SdlFontBackend::Metrics(FontFace face, int pixelSize) {
    TTF_Font* font = Get(face, pixelSize);
    if (!font) return std::nullopt;
    return FontPixelMetrics{TTF_FontAscent(font), -TTF_FontDescent(font), TTF_FontLineSkip(font)};
}

float SdlFontBackend::MeasureWidth(std::string_view utf8, FontFace face, int pixelSize) {
    TTF_Font* font = Get(face, pixelSize);
    if (!font || utf8.empty()) return 0;
    _scratch.assign(utf8);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, _scratch.c_str(), &w, &h) != 0) return 0;
    return static_cast<float>(w);
}

std::optional<PixelBuffer> SdlFontBackend::Render(std::string_view utf8, const TextRunStyle& style) {
    TTF_Font* font = Get(style.face, style.pixelSize, style.outline);
    if (!font) return std::nullopt;
    _scratch.assign(utf8);
    const int previous = TTF_GetFontStyle(font);
    const int extra = (style.underline ? TTF_STYLE_UNDERLINE : 0) | (style.strikethrough ? TTF_STYLE_STRIKETHROUGH : 0);
    if (extra) TTF_SetFontStyle(font, previous | extra);
    sdl::SurfaceHandle surface(TTF_RenderUTF8_Blended(font, _scratch.c_str(), SDL_Color{255, 255, 255, 255}));
    if (extra) TTF_SetFontStyle(font, previous);
    if (!surface) return std::nullopt;
    return ToPixelBuffer(*surface);
}

}  // namespace engine::render
