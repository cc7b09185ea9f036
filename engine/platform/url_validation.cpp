/*
 * Decides whether a text is a web address with a host by checking length and characters, then the
 * scheme, then cutting the host out of what follows.
 */
#include "engine/platform/url_validation.h"

namespace engine::platform {
namespace {

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        // Only text is lowered, so prefix must be given in lower case.
        if (c != prefix[i]) return false;
    }
    return true;
}

}  // namespace

bool IsOpenableUrl(std::string_view url) {
    if (url.empty() || url.size() > 2048) return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c >= 0x7f) return false;

    std::string_view rest;
    if (StartsWithIgnoreCase(url, "https://")) rest = url.substr(8);
    else if (StartsWithIgnoreCase(url, "http://")) rest = url.substr(7);
    else return false;

    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    // Drops user info, so "user:pw@host:80" leaves "host:80"; otherwise the colon cut below would
    // take "user" for the host.
    if (auto at = authority.rfind('@'); at != std::string_view::npos) authority = authority.substr(at + 1);
    std::string_view host = authority;
    // A bracketed IPv6 host contains colons itself, so it is handled before that cut.
    if (!host.empty() && host.front() == '[') {
        auto close = host.find(']');
        if (close == std::string_view::npos || close == 1) return false;
        return close + 1 == host.size() || host[close + 1] == ':';
    }
    host = host.substr(0, host.find(':'));
    return !host.empty();
}

}  // namespace engine::platform
