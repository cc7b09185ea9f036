/*
 * Checks a link's scheme and characters, then hands it to SDL, logging a warning and returning
 * false when either step refuses it.
 */
#include "engine/window/sdl_url_opener.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/log/log.h"
#include "engine/window/log_texts.h"

namespace engine::window {

bool IsOpenableUrl(std::string_view url) {
    auto starts = [&](std::string_view p) {
        if (url.size() <= p.size()) return false;
        for (std::size_t i = 0; i < p.size(); ++i) {
            // Only the address is lower-cased, so the prefixes passed in must be lower-case
            // already.
            if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
        }
        return true;
    };
    if (!starts("https://") && !starts("http://")) return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        // Where char is signed, UTF-8 bytes would be negative and count as control characters
        // without this cast.
        auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f || c == '"' || c == '\'' || c == '`' || c == '\\';
    });
}

bool SdlUrlOpener::OpenUrl(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        log::Warning(log_texts::kRefusedLink, url);
        return false;
    }
    std::string s(url);
    if (SDL_OpenURL(s.c_str()) != 0) {
        log::Warning(log_texts::kCannotOpenLink, s, SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace engine::window
