/*
 * Turns label markup into a flat list of styled spans in one left-to-right scan. Open tags live in
 * stacks, counters and a current link index, from which the style of the pending text is worked
 * out whenever it is emitted. A recognised tag first flushes the text before it, then changes that
 * state; an unrecognised one is left in the pending text. Value parsers report failure with an
 * empty optional, which is what makes a malformed opening tag stay visible.
 */
#include "engine/ui/rich_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <functional>
#include <charconv>
#include <utility>

namespace engine::ui {
namespace {

// Returns -1 for anything that is not a hex digit; ParseColor rejects those before it combines
// digits.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string Lower(std::string_view s) {
    std::string r(s);
    // The unsigned char parameter matters: passing a negative char to std::tolower is undefined,
    // and UTF-8 bytes can be negative.
    std::transform(r.begin(), r.end(), r.begin(), [](unsigned char c) { return std::tolower(c); });
    return r;
}

std::string_view Unquote(std::string_view v) {
    // Both ends must carry the same quote, and the length check keeps a lone quote from counting
    // as a pair.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
    return v;
}

std::optional<float> ParseFloat(std::string_view v) {
    float out = 0;
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    // The whole text has to be used up, so "12x" fails instead of reading as 12.
    if (ec != std::errc() || p != v.data() + v.size()) return std::nullopt;
    return out;
}

// Percentages refer to the base size, signed values to the current one. With base 24 and current
// 30, "50%" gives 12 and "+6" gives 36. A result of zero or less is refused.
std::optional<float> ParseSize(std::string_view v, float current, float base) {
    if (v.empty()) return std::nullopt;
    // The suffix is cut only when something stands before it, so v is not empty for the back() and
    // front() calls below.
    if (v.size() > 2 && v.substr(v.size() - 2) == "px") v.remove_suffix(2);
    if (v.back() == '%') {
        auto p = ParseFloat(v.substr(0, v.size() - 1));
        if (!p || *p <= 0) return std::nullopt;
        return base * *p / 100.0f;
    }
    if (v.front() == '+' || v.front() == '-') {
        // The sign is cut off here because from_chars does not accept a leading plus.
        auto d = ParseFloat(v.substr(1));
        if (!d) return std::nullopt;
        float r = current + (v.front() == '+' ? *d : -*d);
        return r > 0 ? std::optional<float>(r) : std::nullopt;
    }
    auto p = ParseFloat(v);
    if (!p || *p <= 0) return std::nullopt;
    return *p;
}

// Appends text to the output, joining it to the last span when style and link match, so tags that
// change nothing do not split the text. Empty text adds no span.
class Builder {
public:
    explicit Builder(RichText& out) : _out(out) {}
    void Append(std::string_view text, const TextStyle& style, int link) {
        if (text.empty()) return;
        if (!_out.spans.empty()) {
            auto& last = _out.spans.back();
            if (last.style == style && last.link == link) {
                last.text.append(text);
                return;
            }
        }
        _out.spans.push_back(TextSpan{std::string(text), style, link});
    }

private:
    RichText& _out;
};

}  // namespace

std::optional<Color> ParseColor(std::string_view text) {
    text = Unquote(text);
    if (text.empty()) return std::nullopt;
    if (text.front() == '#') {
        auto hex = text.substr(1);
        for (char c : hex) {
            if (HexDigit(c) < 0) return std::nullopt;
        }
        auto byteAt = [&](std::size_t i) { return static_cast<std::uint8_t>(HexDigit(hex[i]) * 16 + HexDigit(hex[i + 1])); };
        // Multiplying by 17 doubles the digit: f is 15 * 17 = 255, the same as ff, and 8 becomes
        // 136, the same as 88.
        auto nibbleAt = [&](std::size_t i) { return static_cast<std::uint8_t>(HexDigit(hex[i]) * 17); };
        switch (hex.size()) {
            case 3: return Color::FromBytes(nibbleAt(0), nibbleAt(1), nibbleAt(2));
            case 4: return Color::FromBytes(nibbleAt(0), nibbleAt(1), nibbleAt(2), nibbleAt(3));
            case 6: return Color::FromBytes(byteAt(0), byteAt(2), byteAt(4));
            case 8: return Color::FromBytes(byteAt(0), byteAt(2), byteAt(4), byteAt(6));
            default: return std::nullopt;
        }
    }
    static constexpr std::array<std::pair<std::string_view, Color32>, 10> kNamed = {{
        {"black", {0, 0, 0, 255}}, {"white", {255, 255, 255, 255}}, {"red", {255, 0, 0, 255}},
        {"green", {0, 255, 0, 255}}, {"blue", {0, 0, 255, 255}}, {"yellow", {255, 255, 0, 255}},
        {"orange", {255, 128, 0, 255}}, {"purple", {160, 32, 240, 255}}, {"grey", {128, 128, 128, 255}},
        {"lightblue", {173, 216, 230, 255}},
    }};
    // Names match in any letter case because the table is all lower case.
    auto name = Lower(text);
    for (auto& [n, c] : kNamed) {
        if (n == name) return Color::FromBytes(c.r, c.g, c.b, c.a);
    }
    return std::nullopt;
}

RichText PlainRichText(std::string_view text, const TextStyle& base) {
    RichText r;
    if (!text.empty()) r.spans.push_back(TextSpan{std::string(text), base, -1});
    return r;
}

RichText ParseRichText(std::string_view markup, const TextStyle& base) {
    RichText out;
    Builder builder(out);
    // Colours and sizes are stacks so that a closing tag brings back the enclosing value. The
    // flags are counters, so text stays bold after <b><b></b>.
    std::vector<Color> colors;
    std::vector<float> sizes;
    int bold = 0, italic = 0, underline = 0, strike = 0;
    // Links do not nest: a new one replaces the current index, and a closing tag returns it to -1
    // for no link.
    int link = -1;

    auto style = [&] {
        TextStyle s = base;
        if (!colors.empty()) s.color = colors.back();
        if (!sizes.empty()) s.size = sizes.back();
        // The base flag is combined in, so a closing tag cannot switch off a style the label
        // itself asks for.
        s.bold = base.bold || bold > 0;
        s.italic = base.italic || italic > 0;
        s.underline = base.underline || underline > 0;
        s.strikethrough = base.strikethrough || strike > 0;
        return s;
    };
    // Stopping at zero keeps a stray closing tag from cancelling the next opening one.
    auto dec = [](int& c) { if (c > 0) --c; };

    std::size_t i = 0;
    // Start of the text not yet emitted; it moves on only when a tag has been accepted.
    std::size_t textStart = 0;
    // Uses the state as it is at the time of the call, so it has to run before a tag changes that
    // state.
    auto flush = [&](std::size_t end) {
        builder.Append(markup.substr(textStart, end - textStart), style(), link);
    };

    while (i < markup.size()) {
        if (markup[i] != '<') {
            ++i;
            continue;
        }
        auto close = markup.find('>', i + 1);
        if (close == std::string_view::npos) break;  // the rest is plain text
        std::string_view inner = markup.substr(i + 1, close - i - 1);
        bool closing = !inner.empty() && inner.front() == '/';
        std::string_view body = closing ? inner.substr(1) : inner;
        auto eq = body.find('=');
        std::string name = Lower(body.substr(0, eq));
        std::string_view value = eq == std::string_view::npos ? std::string_view() : body.substr(eq + 1);
        bool hasValue = eq != std::string_view::npos;

        // What the tag does, applied after the text before it has been emitted.
        std::function<void()> effect;
        if (closing) {
            // A closing tag may repeat its opening value (</color=#ff0000ff>, as ability
            // descriptions write it); it closes the innermost open tag of its name all the same.
            if (name == "color") effect = [&] { if (!colors.empty()) colors.pop_back(); };
            else if (name == "size") effect = [&] { if (!sizes.empty()) sizes.pop_back(); };
            else if (name == "b") effect = [&] { dec(bold); };
            else if (name == "i") effect = [&] { dec(italic); };
            else if (name == "u") effect = [&] { dec(underline); };
            else if (name == "s") effect = [&] { dec(strike); };
            else if (name == "link") effect = [&] { link = -1; };
        } else if (!closing) {
            if (name == "color" && hasValue) {
                // The colour is captured by value because c is gone by the time the effect runs.
                if (auto c = ParseColor(value)) effect = [&, c = *c] { colors.push_back(c); };
            } else if (name == "size" && hasValue) {
                // Relative sizes build on the innermost open size: with base 24, two nested
                // <size=+4> tags give 28 and then 32.
                float current = sizes.empty() ? base.size : sizes.back();
                if (auto s = ParseSize(Unquote(value), current, base.size)) effect = [&, s = *s] { sizes.push_back(s); };
            } else if (name == "link" && hasValue) {
                effect = [&, id = std::string(Unquote(value))] {
                    // Each opening tag adds its own entry, even when the same identifier appears
                    // again.
                    out.links.push_back(id);
                    link = static_cast<int>(out.links.size()) - 1;
                };
            } else if (!hasValue) {
                if (name == "b") effect = [&] { ++bold; };
                else if (name == "i") effect = [&] { ++italic; };
                else if (name == "u") effect = [&] { ++underline; };
                else if (name == "s") effect = [&] { ++strike; };
                else if (name == "br") effect = [&] { builder.Append("\n", style(), link); };
                else if (name == "noparse") {
                    // Handled on the spot instead of as an effect, because it consumes text beyond
                    // its own tag and must move the scan past it. Without a closing tag, the rest
                    // of the markup is literal.
                    flush(i);
                    auto end = markup.find("</noparse>", close + 1);
                    std::size_t stop = end == std::string_view::npos ? markup.size() : end;
                    builder.Append(markup.substr(close + 1, stop - close - 1), style(), link);
                    // 10 is the length of "</noparse>".
                    i = end == std::string_view::npos ? markup.size() : end + 10;
                    textStart = i;
                    continue;
                }
            }
        }
        if (!effect) {
            // Steps over one character rather than to the '>', so a real tag further on is still
            // found: in "a < b <b>c", the first '<' is text and <b> still works.
            ++i;  // not a tag: the '<' is text
            continue;
        }
        // The flush comes first so that the earlier text keeps the old style and link.
        flush(i);
        effect();
        i = close + 1;
        textStart = i;
    }
    // Emits what follows the last tag, including a '<' that has no '>' after it.
    flush(markup.size());
    return out;
}

// Tags leave no trace here except <br>, which was stored as a newline.
std::string RichText::PlainText() const {
    std::string s;
    for (auto& span : spans) s += span.text;
    return s;
}

}  // namespace engine::ui
