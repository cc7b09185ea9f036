#pragma once
#include <cstddef>
#include <map>
#include <string>
#include <tuple>

#include "engine/render/font_backend.h"
#include "engine/sdl/sdl_handles.h"

namespace engine::render {

// The font files of each face. The default is the DejaVu Sans family of the Debian package.
struct FontFiles {
    std::string regular;
    std::string bold;
    std::string italic;
    std::string boldItalic;

    static FontFiles DejaVuSans();
    const std::string& Of(FontFace face) const;
};

// Keeps SDL_ttf initialised while alive (SDL_ttf counts its users).
class TtfSession {
public:
    TtfSession();
    ~TtfSession();
    TtfSession(const TtfSession&) = delete;
    TtfSession& operator=(const TtfSession&) = delete;
    bool Ok() const { return _ok; }

private:
    bool _ok = false;
};

// Text through SDL_ttf. Fonts are opened by face, pixel size and outline width, each once and
// kept; a face that cannot be opened is reported once. Each font file is mapped into memory once:
// FreeType reads a font in many small pieces, and from a file each piece was a seek and a read.
class SdlFontBackend final : public IFontBackend {
public:
    explicit SdlFontBackend(FontFiles files = FontFiles::DejaVuSans());

    std::optional<FontPixelMetrics> Metrics(FontFace face, int pixelSize) override;
    float MeasureWidth(std::string_view utf8, FontFace face, int pixelSize) override;
    std::optional<PixelBuffer> Render(std::string_view utf8, const TextRunStyle& style) override;

    std::size_t OpenCount() const { return _fonts.size(); }

private:
    // Null (and one error in the log) when the face cannot be opened.
    TTF_Font* Get(FontFace face, int pixelSize, int outline = 0);
    // Null, with the reason in error, when the file cannot be read or is no font.
    TTF_Font* Open(const std::string& file, int pixelSize, std::string& error);

    TtfSession _ttf;
    // A font file mapped into memory (nothing: it could not be read). Before the fonts, which
    // read from it.
    class MappedFile {
    public:
        explicit MappedFile(const std::string& path);
        ~MappedFile();
        MappedFile(const MappedFile&) = delete;
        MappedFile& operator=(const MappedFile&) = delete;
        const void* Data() const { return _data; }
        std::size_t Size() const { return _size; }

    private:
        void* _data = nullptr;
        std::size_t _size = 0;
    };
    std::map<std::string, MappedFile> _fileBytes;
    FontFiles _files;
    std::map<std::tuple<FontFace, int, int>, sdl::FontHandle> _fonts;
    std::map<FontFace, bool> _reported;
    std::string _scratch;
};

}  // namespace engine::render
