#pragma once
#include <map>
#include <string>
#include <tuple>

#include "engine/render/sdl_handles.h"

namespace engine::render {

enum class FontFace { Regular, Bold, Italic, BoldItalic };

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

// Opened fonts by face, pixel size and outline width; each is opened once and kept.
class FontCache {
public:
    explicit FontCache(FontFiles files = FontFiles::DejaVuSans());

    // Null (and one error in the log) when the face cannot be opened.
    TTF_Font* Get(FontFace face, int pixelSize, int outline = 0);
    std::size_t OpenCount() const { return _fonts.size(); }

private:
    TtfSession _ttf;
    FontFiles _files;
    std::map<std::tuple<FontFace, int, int>, FontHandle> _fonts;
    std::map<FontFace, bool> _reported;
};

}  // namespace engine::render
