#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/geometry.h"

// Markup of labels: <color=#rrggbb[aa]>, <b>, <i>, <u>, <s>, <size=N|N%|+N|-N>, <link=id>,
// <br>, <noparse>, each with its closing tag. A closing tag may repeat a value, as ability
// descriptions write </color=#ff0000ff>: it closes the innermost open tag of its name, whatever
// the value. A closing tag without its opening one is dropped (texts close underlines they
// never opened); a tag the parser does not know, or an opening tag whose value does not parse,
// stays in the text as written so that a typo shows instead of hiding.
namespace engine::ui {

struct TextStyle {
    Color color = Color::White();
    float size = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;

    bool operator==(const TextStyle&) const = default;
};

struct TextSpan {
    std::string text;  // UTF-8; '\n' breaks the line
    TextStyle style;
    int link = -1;  // index into RichText::links
};

struct RichText {
    std::vector<TextSpan> spans;
    std::vector<std::string> links;  // link identifiers in order of appearance

    std::string PlainText() const;
};

RichText ParseRichText(std::string_view markup, const TextStyle& base);
// Markup switched off: the whole text is one span.
RichText PlainRichText(std::string_view text, const TextStyle& base);

// "#rgb", "#rgba", "#rrggbb", "#rrggbbaa" or a colour name (red, white, ...).
std::optional<Color> ParseColor(std::string_view text);

}  // namespace engine::ui
