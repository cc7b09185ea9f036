#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/combat/math_types.h"

namespace game::combat {

// The text shown for an ability: a name, and a description whose numbered placeholders ({0},
// {1}, ...) are filled with highlighted values, the whole in the common colour. Colour tags are
// rich-text tags whose closing tag repeats the colour: <color=#rrggbbaa>...</color=#rrggbbaa>.
struct AbilityDescription {
    std::string abilityName;
    std::string abilityText;  // "{{" and "}}" stand for literal braces
    std::vector<std::string> values;
    Color commonColor = Color::White();
    Color highlightedColor = Color::White();

    // The name in upper case (locale-free; see ToUpperUtf8).
    std::string GetAbilityName() const;
    // A placeholder with no value, or a stray brace, stays as literal text and is logged as a
    // warning: a bad text never ends the caller's flow.
    std::string GetAbilityDescription() const;
};

// Each channel times 255, truncated to a byte (clamped to 0-255 first), as two lower-case hex
// digits, in RGBA order: white -> "ffffffff", 0.5 -> "7f".
std::string ColorToHex(const Color& color);

// Upper-cases ASCII, Latin-1, Latin Extended-A, Greek and basic Cyrillic letters without any
// locale; every other byte, including malformed UTF-8, is kept as it is.
std::string ToUpperUtf8(std::string_view text);

// The first problem that formatting `text` with `valueCount` values would meet, as a message
// ("placeholder {2} has no value", "unbalanced '}' at offset 7"); none when it formats cleanly.
std::optional<std::string> FindDescriptionProblem(std::string_view text, std::size_t valueCount);

}  // namespace game::combat
