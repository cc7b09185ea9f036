/*
 * Turns an ability's name and text into what the interface shows: the name in upper case, the text
 * in colour markup with its numbered placeholders replaced by values. ScanFormat splits the text
 * and is shared by GetAbilityDescription, which warns and carries on, and FindDescriptionProblem,
 * which returns the first fault, so both judge a text by the same grammar. The UTF-8 helpers work
 * on code points, without a locale.
 */
#include "game/combat/abilities/ability_description.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>

#include "engine/log/log.h"
#include "game/combat/log_texts.h"

namespace game::combat {
namespace {

// Composite-format scanner. Calls literal(text) for plain text, item(index, itemText) for each
// well-formed placeholder "{n}" or "{n:format}", and stray(offset, brace) for a brace that is
// neither an escape nor part of a placeholder (the brace itself is then passed to literal).
template <class Literal, class Item, class Stray>
void ScanFormat(std::string_view text, Literal&& literal, Item&& item, Stray&& stray) {
    std::size_t i = 0;
    std::size_t run = 0;  // start of the pending literal run
    auto flush = [&](std::size_t end) {
        if (end > run) literal(text.substr(run, end - run));
    };
    while (i < text.size()) {
        const char c = text[i];
        if (c != '{' && c != '}') {
            ++i;
            continue;
        }
        flush(i);
        // Tested before placeholders, so "{{0}}" comes out as the plain text "{0}" and not as a
        // value in braces.
        if (i + 1 < text.size() && text[i + 1] == c) {  // "{{" or "}}"
            literal(text.substr(i, 1));
            i += 2;
            run = i;
            continue;
        }
        if (c == '{') {
            std::size_t j = i + 1;
            std::size_t index = 0;
            std::size_t digits = 0;
            // Nine digits at most keep the index from overflowing. A tenth digit is then neither
            // ':' nor '}', so the opening brace is treated as stray.
            while (j < text.size() && text[j] >= '0' && text[j] <= '9' && digits < 9) {
                index = index * 10 + static_cast<std::size_t>(text[j] - '0');
                ++j;
                ++digits;
            }
            if (digits > 0 && j < text.size() && text[j] == ':') {
                while (j < text.size() && text[j] != '}' && text[j] != '{') ++j;
            }
            if (digits > 0 && j < text.size() && text[j] == '}') {
                item(index, text.substr(i, j + 1 - i));
                i = j + 1;
                run = i;
                continue;
            }
        }
        // Just the brace is consumed and scanning resumes right after it. In "{0:{1}}" the brace
        // at 0 is stray because the format part may not contain another, "0:" is plain text, "{1}"
        // is a placeholder, and the last brace is stray at offset 6.
        stray(i, c);
        literal(text.substr(i, 1));
        ++i;
        run = i;
    }
    flush(text.size());
}

// Writes one to three bytes and has no four-byte form, so cp must be below 0x10000. For example
// 0x178 becomes C5 B8.
void AppendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::uint32_t UpperCodePoint(std::uint32_t cp) {
    if (cp >= 'a' && cp <= 'z') return cp - 0x20;
    // 0xF7 is the division sign, which sits among the letters but has no upper case.
    if (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7) return cp - 0x20;
    if (cp == 0xFF) return 0x178;
    if (cp >= 0x100 && cp <= 0x17F) {
        // In this block upper and lower case alternate, but which parity is lower changes by
        // range: 0x101 goes to 0x100, while 0x13A goes to 0x139. The dotless i, 0x131, is left as
        // it is.
        const bool oddIsLower = (cp <= 0x137 && cp != 0x131) || (cp >= 0x14A && cp <= 0x177);
        const bool evenIsLower = (cp >= 0x139 && cp <= 0x148) || (cp >= 0x179 && cp <= 0x17E);
        if (oddIsLower && (cp & 1) == 1 && cp != 0x131) return cp - 1;
        if (evenIsLower && (cp & 1) == 0) return cp - 1;
        return cp;
    }
    // Must come before the general Greek range below, whose subtraction would give 0x3A2, which is
    // not a letter.
    if (cp == 0x3C2) return 0x3A3;  // final sigma
    if (cp == 0x3AC) return 0x386;
    if (cp >= 0x3AD && cp <= 0x3AF) return cp - 0x25;
    if (cp == 0x3CC) return 0x38C;
    if (cp == 0x3CD || cp == 0x3CE) return cp - 0x3F;
    if (cp >= 0x3B1 && cp <= 0x3C9) return cp - 0x20;
    if (cp >= 0x430 && cp <= 0x44F) return cp - 0x20;
    if (cp >= 0x450 && cp <= 0x45F) return cp - 0x50;
    return cp;
}

}  // namespace

// Maps ASCII and two-byte letters and copies the rest byte by byte, malformed input included. A
// mapped letter keeps its byte count, so the result is as long as the input.
std::string ToUpperUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        if (b0 < 0x80) {
            out.push_back(b0 >= 'a' && b0 <= 'z' ? static_cast<char>(b0 - 0x20) : static_cast<char>(b0));
            ++i;
            continue;
        }
        // Two-byte sequences cover every letter mapped here; longer ones are copied unchanged.
        if ((b0 & 0xE0) == 0xC0 && i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80) {
            const std::uint32_t cp = ((b0 & 0x1Fu) << 6) | (static_cast<unsigned char>(text[i + 1]) & 0x3Fu);
            // Bytes such as C1 A1 decode to 0x61, which is no valid two-byte form; they are
            // copied, not turned into a letter.
            if (cp >= 0x80) {
                AppendUtf8(out, UpperCodePoint(cp));
                i += 2;
                continue;
            }
        }
        out.push_back(static_cast<char>(b0));
        ++i;
    }
    return out;
}

std::string ColorToHex(const Color& color) {
    auto byte = [](float channel) {
        // Out-of-range channels are clamped before the cast, since converting a float that does
        // not fit an int is undefined. Fractions are cut off: 0.5 gives 127.5, then 127, written
        // "7f".
        const float v = channel * 255.0f;
        if (!(v > 0.0f)) return 0;  // also NaN
        if (v >= 255.0f) return 255;
        return static_cast<int>(v);
    };
    return fmt::format("{:02x}{:02x}{:02x}{:02x}", byte(color.r), byte(color.g), byte(color.b), byte(color.a));
}

std::string AbilityDescription::GetAbilityName() const { return ToUpperUtf8(abilityName); }

std::string AbilityDescription::GetAbilityDescription() const {
    const std::string common = ColorToHex(commonColor);
    const std::string highlight = ColorToHex(highlightedColor);
    std::string out;
    out.reserve(abilityText.size() + 64);
    out += "<color=#";
    out += common;
    out += '>';
    ScanFormat(
        abilityText, [&](std::string_view s) { out += s; },
        [&](std::size_t index, std::string_view itemText) {
            // A placeholder without a value stays visible in the text as it was written. Values
            // are inserted as they are and not scanned again, and the format part after ':' has no
            // effect.
            if (index >= values.size()) {
                engine::log::Warning(log_texts::kPlaceholderWithoutValue, abilityName, index);
                out += itemText;
                return;
            }
            out += "<color=#";
            out += highlight;
            out += '>';
            out += values[index];
            out += "</color=#";
            out += highlight;
            out += '>';
        },
        [&](std::size_t offset, char brace) { engine::log::Warning(log_texts::kUnbalancedBrace, abilityName, brace, offset); });
    out += "</color=#";
    out += common;
    out += '>';
    return out;
}

std::optional<std::string> FindDescriptionProblem(std::string_view text, std::size_t valueCount) {
    std::optional<std::string> problem;
    ScanFormat(
        text, [](std::string_view) {},
        [&](std::size_t index, std::string_view) {
            // Indexes start at 0, so with 2 values "{1}" is accepted and "{2}" is a problem. The
            // test on problem keeps the first fault found in the text.
            if (!problem && index >= valueCount)
                problem = fmt::format("placeholder {{{}}} has no value ({} given)", index, valueCount);
        },
        [&](std::size_t offset, char brace) {
            if (!problem) problem = fmt::format("unbalanced '{}' at offset {} (write {}{} for a literal brace)", brace, offset, brace, brace);
        });
    return problem;
}

}  // namespace game::combat
