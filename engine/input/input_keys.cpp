#include "engine/input/input_keys.h"

#include <array>
#include <string>

namespace engine::input {

namespace {

constexpr std::array<std::string_view, 8> kNamedKeys = {"space", "enter", "escape", "tab",
                                                        "up",    "down",  "left",   "right"};

const std::array<std::string, kKeyCount>& Names() {
    static const auto names = [] {
        std::array<std::string, kKeyCount> n;
        for (int i = 0; i < 26; ++i) n[i] = std::string(1, static_cast<char>('a' + i));
        for (int i = 0; i < 10; ++i) n[static_cast<int>(Key::Digit0) + i] = std::string(1, static_cast<char>('0' + i));
        for (std::size_t i = 0; i < kNamedKeys.size(); ++i)
            n[static_cast<int>(Key::Space) + static_cast<int>(i)] = std::string(kNamedKeys[i]);
        return n;
    }();
    return names;
}

}  // namespace

std::string_view KeyName(Key key) {
    const auto i = static_cast<int>(key);
    return i >= 0 && i < kKeyCount ? std::string_view(Names()[i]) : std::string_view("?");
}

std::optional<Key> KeyFromName(std::string_view name) {
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') return LetterKey(name[0]);
    const auto& names = Names();
    for (int i = 0; i < kKeyCount; ++i)
        if (names[i] == name) return static_cast<Key>(i);
    return std::nullopt;
}

}  // namespace engine::input
