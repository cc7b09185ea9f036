#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/enum_names.h"
#include "engine/ui/geometry.h"
#include "engine/ui/rich_text.h"

namespace engine::ui {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct FontLineMetrics {
    float ascent = 0;      // above the baseline
    float descent = 0;     // below the baseline (positive)
    float lineHeight = 0;  // baseline to baseline
};

// What layout needs to know about a font; the SDL_ttf fonts and the tests' fixed-width font
// both answer it, so wrapping and link boxes are the same headless and in a window.
class IFontMetrics {
public:
    virtual ~IFontMetrics() = default;
    virtual float MeasureWidth(std::string_view utf8, const TextStyle& style) = 0;
    virtual FontLineMetrics LineMetrics(const TextStyle& style) = 0;
};

struct TextLayoutOptions {
    float width = 0;   // the label's box; 0: as wide as the text (no wrapping)
    float height = 0;  // 0: as tall as the text
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    bool wrap = true;
    float lineSpacing = 1;  // multiplier on the font's line height

    bool operator==(const TextLayoutOptions&) const = default;
};

// One piece of one style on one line. Boxes are relative to the label box's top left.
struct TextRun {
    std::string text;
    TextStyle style;
    int link = -1;
    int line = 0;
    Rect box;
    float baseline = 0;  // y of the baseline
};

struct TextLine {
    float top = 0;
    float height = 0;
    float width = 0;  // without trailing spaces
    float baseline = 0;
};

struct TextLayout {
    std::vector<TextRun> runs;
    std::vector<TextLine> lines;
    std::vector<std::string> links;
    Rect bounds;  // what the text covers

    // The boxes of one link (one per line it covers); empty for an unknown link.
    std::vector<Rect> LinkBoxes(int link) const;
    // The link under a point in the label's local coordinates, or -1.
    int LinkAt(Vec2 local) const;
    // Its identifier, or nullptr.
    const std::string* LinkIdAt(Vec2 local) const;
};

TextLayout LayoutText(const RichText& text, const TextLayoutOptions& options, IFontMetrics& metrics);

// Byte length of the UTF-8 sequence that starts with this byte (1 for stray bytes).
std::size_t Utf8SequenceLength(unsigned char lead);

}  // namespace engine::ui

// The names templates write.
namespace engine::data {

template <>
struct EnumTable<ui::HAlign> {
    static constexpr std::string_view kTypeName = "HAlign";
    static constexpr EnumEntry<ui::HAlign> kEntries[] = {
        {ui::HAlign::Left, "Left"},
        {ui::HAlign::Center, "Center"},
        {ui::HAlign::Right, "Right"},
    };
    static std::span<const EnumEntry<ui::HAlign>> Entries() { return kEntries; }
};

template <>
struct EnumTable<ui::VAlign> {
    static constexpr std::string_view kTypeName = "VAlign";
    static constexpr EnumEntry<ui::VAlign> kEntries[] = {
        {ui::VAlign::Top, "Top"},
        {ui::VAlign::Middle, "Middle"},
        {ui::VAlign::Bottom, "Bottom"},
    };
    static std::span<const EnumEntry<ui::VAlign>> Entries() { return kEntries; }
};

}  // namespace engine::data
