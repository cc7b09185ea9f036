/*
 * Measures and renders UTF-8 text with SDL_ttf. Metrics, MeasureWidth and Render first ask Get for
 * a font; it looks in the cache by face, size and outline, and on a miss goes through Open. Open
 * reads from a memory-mapped file kept in a map of its own, so several sizes of a face share one
 * mapping. The cache owns the fonts, so the raw pointers handed around must not be closed.
 */
#include "engine/render/sdl_font_backend.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "engine/log/log.h"
#include "engine/render/log_texts.h"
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
    if (!_ok) log::Error(log_texts::kCannotStartFonts, TTF_GetError());
}

TtfSession::~TtfSession() {
    if (_ok) TTF_Quit();
}

SdlFontBackend::SdlFontBackend(FontFiles files) : _files(std::move(files)) {}

SdlFontBackend::MappedFile::MappedFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // _data stays null on any failure, which is how Open learns that the file is unusable.
    if (fd < 0) return;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && info.st_size > 0) {
        void* data = ::mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (data != MAP_FAILED) {
            _data = data;
            _size = static_cast<std::size_t>(info.st_size);
        }
    }
    ::close(fd);
}

SdlFontBackend::MappedFile::~MappedFile() {
    if (_data) ::munmap(_data, _size);
}

TTF_Font* SdlFontBackend::Open(const std::string& file, int pixelSize, std::string& error) {
    // The map keeps failed mappings too, so a missing file is not opened again on later calls.
    const MappedFile& bytes = _fileBytes.try_emplace(file, file).first->second;
    if (!bytes.Data()) {
        error = "Couldn't open " + file;
        return nullptr;
    }
    // The 1 hands the stream to SDL_ttf, which closes it with the font. The mapped bytes are not
    // freed by that and must outlive the font.
    TTF_Font* font = TTF_OpenFontRW(SDL_RWFromConstMem(bytes.Data(), static_cast<int>(bytes.Size())), 1, pixelSize);
    if (!font) error = TTF_GetError();
    return font;
}

TTF_Font* SdlFontBackend::Get(FontFace face, int pixelSize, int outline) {
    if (!_ttf.Ok()) return nullptr;
    // Clamped before the key is built, so sizes 0 and 1 share one entry.
    pixelSize = std::clamp(pixelSize, 1, 1000);
    auto key = std::make_tuple(face, pixelSize, outline);
    if (auto it = _fonts.find(key); it != _fonts.end()) return it->second.get();
    std::string error;
    sdl::FontHandle font(Open(_files.Of(face), pixelSize, error));
    if (!font && face != FontFace::Regular) {
        // A missing bold or italic file falls back to the regular face, drawn in that style.
        std::string ignored;
        // The first error is kept for the log, since it belongs to the file named there.
        font.reset(Open(_files.regular, pixelSize, ignored));
        if (font) {
            TTF_SetFontStyle(font.get(), face == FontFace::Bold         ? TTF_STYLE_BOLD
                                         : face == FontFace::Italic     ? TTF_STYLE_ITALIC
                                                                        : TTF_STYLE_BOLD | TTF_STYLE_ITALIC);
        }
    }
    if (!font) {
        // A failure is not stored in _fonts, so later calls try again, but the log gets one line
        // per face.
        if (!_reported[face]) {
            _reported[face] = true;
            log::Error(log_texts::kCannotOpenFont, _files.Of(face), error);
        }
        return nullptr;
    }
    TTF_SetFontHinting(font.get(), TTF_HINTING_LIGHT);
    if (outline > 0) TTF_SetFontOutline(font.get(), outline);
    TTF_Font* raw = font.get();
    // A fallback font is stored under the face asked for, so its added style never reaches the
    // plain regular font.
    _fonts.emplace(key, std::move(font));
    return raw;
}

std::optional<FontPixelMetrics> SdlFontBackend::Metrics(FontFace face, int pixelSize) {
    TTF_Font* font = Get(face, pixelSize);
    if (!font) return std::nullopt;
    // SDL_ttf gives the descent as a negative number below the baseline: -4 becomes 4 here.
    return FontPixelMetrics{TTF_FontAscent(font), -TTF_FontDescent(font), TTF_FontLineSkip(font)};
}

float SdlFontBackend::MeasureWidth(std::string_view utf8, FontFace face, int pixelSize) {
    TTF_Font* font = Get(face, pixelSize);
    if (!font || utf8.empty()) return 0;
    // SDL_ttf needs a terminating zero, which a string_view does not promise.
    _scratch.assign(utf8);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, _scratch.c_str(), &w, &h) != 0) return 0;
    return static_cast<float>(w);
}

std::optional<PixelBuffer> SdlFontBackend::Render(std::string_view utf8, const TextRunStyle& style) {
    TTF_Font* font = Get(style.face, style.pixelSize, style.outline);
    if (!font) return std::nullopt;
    _scratch.assign(utf8);
    // The cached font is shared, so the extra lines must be taken off again after rendering. The
    // previous style may hold the bold or italic that Get set on a fallback font.
    const int previous = TTF_GetFontStyle(font);
    const int extra = (style.underline ? TTF_STYLE_UNDERLINE : 0) | (style.strikethrough ? TTF_STYLE_STRIKETHROUGH : 0);
    if (extra) TTF_SetFontStyle(font, previous | extra);
    sdl::SurfaceHandle surface(TTF_RenderUTF8_Blended(font, _scratch.c_str(), SDL_Color{255, 255, 255, 255}));
    if (extra) TTF_SetFontStyle(font, previous);
    if (!surface) return std::nullopt;
    return ToPixelBuffer(*surface);
}

}  // namespace engine::render
