/*
 * Opens fonts on demand and hands out borrowed pointers to them. Get first looks for an already
 * opened font by face, size and outline, then tries the face's own file, then the regular file
 * with a synthetic style. The SDL_ttf session is declared before the font map, so the handles are
 * destroyed before the session ends.
 */
#include "engine/render/font_cache.h"

#include <algorithm>

#include "engine/log/log.h"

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

// Quits only after a successful start, keeping SDL_ttf's count of users balanced.
TtfSession::~TtfSession() {
    if (_ok) TTF_Quit();
}

FontCache::FontCache(FontFiles files) : _files(std::move(files)) {}

TTF_Font* FontCache::Get(FontFace face, int pixelSize, int outline) {
    if (!_ttf.Ok()) return nullptr;
    // Clamped before the key is built, so sizes 0 and 1 share one font.
    pixelSize = std::clamp(pixelSize, 1, 1000);
    auto key = std::make_tuple(face, pixelSize, outline);
    if (auto it = _fonts.find(key); it != _fonts.end()) return it->second.get();
    FontHandle font(TTF_OpenFont(_files.Of(face).c_str(), pixelSize));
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
        // A failure is not cached: later calls try the files again, but the face is logged once,
        // whatever the size.
        if (!_reported[face]) {
            _reported[face] = true;
            log::Error("Cannot open font {}: {}", _files.Of(face), TTF_GetError());
        }
        return nullptr;
    }
    TTF_SetFontHinting(font.get(), TTF_HINTING_LIGHT);
    // The outline is a setting of the opened font itself, which is why it is part of the key.
    if (outline > 0) TTF_SetFontOutline(font.get(), outline);
    TTF_Font* raw = font.get();
    _fonts.emplace(key, std::move(font));
    return raw;
}

}  // namespace engine::render
