#include "engine/ui/text_layout.h"

#include <gtest/gtest.h>

#include "fixed_font.h"

namespace engine::ui {
namespace {

using testing::FixedFont;

TextStyle Size(float s) {
    TextStyle st;
    st.size = s;
    return st;
}

// Joins the runs of each line in order, since a line with several styles has several runs. The
// result is sized from the lines, so a line without runs still shows up as an empty string.
std::vector<std::string> LineTexts(const TextLayout& l) {
    std::vector<std::string> lines(l.lines.size());
    for (auto& r : l.runs) lines[r.line] += r.text;
    return lines;
}

TEST(TextLayout, WrapsAtSpacesWithinTheWidth) {
    FixedFont font;
    // 10 units a character: "aaa bbb ccc" -> widths 30 + 10 + 30 ...
    TextLayoutOptions o;
    // "aaa bbb" takes 70 and fits; with " ccc" it would take 110.
    o.width = 75;
    auto l = LayoutText(PlainRichText("aaa bbb ccc", Size(20)), o, font);
    EXPECT_EQ(LineTexts(l), (std::vector<std::string>{"aaa bbb", "ccc"}));
    EXPECT_FLOAT_EQ(l.lines[0].width, 70);
    EXPECT_FLOAT_EQ(l.lines[1].top, 24);  // line height 1.2 x 20
}

TEST(TextLayout, HardBreaksAndEmptyLines) {
    FixedFont font;
    auto l = LayoutText(PlainRichText("a\n\nb", Size(10)), {}, font);
    EXPECT_EQ(l.lines.size(), 3u);
    // The empty line keeps its height: two lines of 1.2 x 10 lie above the third.
    EXPECT_FLOAT_EQ(l.lines[2].top, 24);
}

TEST(TextLayout, AWordLongerThanTheLineBreaksBetweenCharacters) {
    FixedFont font;
    TextLayoutOptions o;
    o.width = 35;  // three characters of 10
    auto l = LayoutText(PlainRichText("abcdefgh", Size(20)), o, font);
    EXPECT_EQ(LineTexts(l), (std::vector<std::string>{"abc", "def", "gh"}));
}

TEST(TextLayout, NoWrappingWithoutAWidth) {
    FixedFont font;
    auto l = LayoutText(PlainRichText("one two three four", Size(20)), {}, font);
    EXPECT_EQ(l.lines.size(), 1u);
    // 18 characters of 10, spaces included.
    EXPECT_FLOAT_EQ(l.bounds.width, 180);
}

TEST(TextLayout, AlignmentInsideTheBox) {
    FixedFont font;
    struct Case { HAlign h; VAlign v; float x; float y; };
    const Case cases[] = {
        {HAlign::Left, VAlign::Top, 0, 0},
        {HAlign::Center, VAlign::Middle, 35, 38},
        {HAlign::Right, VAlign::Bottom, 70, 76},
    };
    for (auto& c : cases) {
        // "abc" is 30 x 24 in a box of 100 x 100. Centred, that leaves 70 / 2 = 35 and 76 / 2 =
        // 38; right and bottom take the whole remainder, 70 and 76.
        TextLayoutOptions o{100, 100, c.h, c.v, true, 1};
        auto l = LayoutText(PlainRichText("abc", Size(20)), o, font);
        ASSERT_EQ(l.runs.size(), 1u);
        EXPECT_FLOAT_EQ(l.runs[0].box.x, c.x);
        EXPECT_FLOAT_EQ(l.runs[0].box.y, c.y);
    }
}

TEST(TextLayout, TrailingSpacesDoNotShiftCentredLines) {
    FixedFont font;
    TextLayoutOptions o{100, 0, HAlign::Center, VAlign::Top, true, 1};
    auto l = LayoutText(PlainRichText("ab  ", Size(20)), o, font);
    // Only the 20 units of "ab" count: (100 - 20) / 2 = 40. Counting the spaces would give 30.
    EXPECT_FLOAT_EQ(l.runs[0].box.x, 40);
}

TEST(TextLayout, AWordAcrossStylesStaysTogether) {
    FixedFont font;
    TextLayoutOptions o;
    o.width = 60;
    auto l = LayoutText(ParseRichText("xx <b>He</b>llo", Size(20)), o, font);
    // "xx " is 30, "Hello" is 12 + 12 + 30 = 54: does not fit after xx, so all of it moves down
    // and the space where the line broke is dropped.
    EXPECT_EQ(LineTexts(l), (std::vector<std::string>{"xx", "Hello"}));
    EXPECT_EQ(l.runs[1].line, 1);
    EXPECT_TRUE(l.runs[1].style.bold);
    // "llo" follows the two bold characters of 12 each.
    EXPECT_FLOAT_EQ(l.runs[2].box.x, 24);
}

TEST(TextLayout, LinkBoxesCoverTheLinkOnEveryLineItSpans) {
    FixedFont font;
    TextLayoutOptions o;
    o.width = 100;
    auto rich = ParseRichText("Read <link=pp>the privacy policy</link> today", Size(20));
    auto l = LayoutText(rich, o, font);
    // Lines: "Read the " / "privacy " / "policy " / "today" ... the link covers three lines.
    auto boxes = l.LinkBoxes(0);
    ASSERT_GE(boxes.size(), 2u);
    EXPECT_FLOAT_EQ(boxes[0].x, 50);  // after "Read "
    for (auto& b : boxes) {
        EXPECT_EQ(l.LinkAt(b.Center()), 0);
        ASSERT_NE(l.LinkIdAt(b.Center()), nullptr);
        EXPECT_EQ(*l.LinkIdAt(b.Center()), "pp");
    }
    EXPECT_EQ(l.LinkAt({5, 5}), -1);  // on "Read"
    EXPECT_EQ(l.LinkIdAt({5, 5}), nullptr);
    EXPECT_EQ(l.LinkAt({500, 500}), -1);
    EXPECT_TRUE(l.LinkBoxes(3).empty());
}

TEST(TextLayout, LargerSizesRaiseTheLine) {
    FixedFont font;
    auto l = LayoutText(ParseRichText("a<size=40>B</size>c", Size(20)), {}, font);
    ASSERT_EQ(l.lines.size(), 1u);
    EXPECT_FLOAT_EQ(l.lines[0].baseline, 32);  // ascent of the 40 size
    // Both sizes share one baseline. The ascent is 0.8 of the size, so the small text starts 16
    // above it.
    EXPECT_FLOAT_EQ(l.runs[0].box.y, 32 - 16);
    EXPECT_FLOAT_EQ(l.runs[1].box.y, 0);
}

TEST(TextLayout, MultibyteCharactersAreNotCut) {
    FixedFont font;
    TextLayoutOptions o;
    o.width = 25;
    // Each character is two bytes. A width of 25 holds two characters, so the break must fall
    // after four bytes.
    auto l = LayoutText(PlainRichText("\xC3\xA9\xC3\xA9\xC3\xA9", Size(20)), o, font);  // "ééé"
    EXPECT_EQ(LineTexts(l), (std::vector<std::string>{"\xC3\xA9\xC3\xA9", "\xC3\xA9"}));
}

}  // namespace
}  // namespace engine::ui
