#include "engine/ui/rich_text.h"

#include <gtest/gtest.h>

namespace engine::ui {
namespace {

TextStyle Base() {
    TextStyle s;
    s.size = 20;
    return s;
}

TEST(RichText, ThePrivacyNoticeLinkTagParsesIntoAColouredLink) {
    // The notice builds exactly this: link, colour with alpha, caption, a closing underline it
    // never opened, the closing colour and the closing link.
    auto r = ParseRichText(
        "Read our <link=https://example.org/privacy?x=1><color=#3366ffcc>Privacy Policy</u></color></link> now.", Base());
    ASSERT_EQ(r.spans.size(), 3u);
    EXPECT_EQ(r.spans[0].text, "Read our ");
    EXPECT_EQ(r.spans[0].link, -1);
    EXPECT_EQ(r.spans[1].text, "Privacy Policy");
    EXPECT_EQ(r.spans[1].link, 0);
    EXPECT_EQ(r.spans[1].style.color, Color::FromBytes(0x33, 0x66, 0xff, 0xcc));
    EXPECT_FALSE(r.spans[1].style.underline);
    EXPECT_EQ(r.spans[2].text, " now.");
    EXPECT_EQ(r.spans[2].style.color, Color::White());
    ASSERT_EQ(r.links.size(), 1u);
    EXPECT_EQ(r.links[0], "https://example.org/privacy?x=1");
    EXPECT_EQ(r.PlainText(), "Read our Privacy Policy now.");
}

TEST(RichText, Tags) {
    struct Case {
        const char* markup;
        const char* plain;
        int spans;
    };
    const Case cases[] = {
        {"plain", "plain", 1},
        {"<b>bold</b> rest", "bold rest", 2},
        {"a<br>b", "a\nb", 1},
        {"<color=red>x</color>y", "xy", 2},
        {"1 < 2 and 3 > 2", "1 < 2 and 3 > 2", 1},          // not tags
        {"<unknown>x</unknown>", "<unknown>x</unknown>", 1},  // kept as written
        {"<color=#12>bad</color>", "<color=#12>bad", 1},      // a bad value keeps the tag
        {"trailing <", "trailing <", 1},
        {"<noparse><b>raw</b></noparse>!", "<b>raw</b>!", 1},
        {"</b></color></size></link>stray", "stray", 1},      // stray closers vanish
        {"", "", 0},
    };
    for (auto& c : cases) {
        auto r = ParseRichText(c.markup, Base());
        EXPECT_EQ(r.PlainText(), c.plain) << c.markup;
        EXPECT_EQ(static_cast<int>(r.spans.size()), c.spans) << c.markup;
    }
}

TEST(RichText, NestedStylesStackAndUnwind) {
    auto r = ParseRichText("<size=40><color=#ff0000>A<color=#00ff00>B</color>C</color></size><size=50%>D</size><size=+5>E", Base());
    ASSERT_EQ(r.spans.size(), 5u);
    EXPECT_EQ(r.spans[0].style.color, Color::FromBytes(255, 0, 0));
    EXPECT_EQ(r.spans[0].style.size, 40);
    EXPECT_EQ(r.spans[1].style.color, Color::FromBytes(0, 255, 0));
    EXPECT_EQ(r.spans[2].style.color, Color::FromBytes(255, 0, 0));
    EXPECT_EQ(r.spans[3].style.size, 10);
    EXPECT_EQ(r.spans[3].style.color, Color::White());
    EXPECT_EQ(r.spans[4].style.size, 25);
}

TEST(RichText, AClosingTagThatRepeatsItsValueClosesTheInnermostTagOfItsName) {
    // Ability descriptions close each colour with the colour itself.
    auto r = ParseRichText("<color=#ffffffff>Deals <color=#ff0000ff>10</color=#ff0000ff> fire damage</color=#ffffffff>!",
                           Base());
    EXPECT_EQ(r.PlainText(), "Deals 10 fire damage!");
    ASSERT_EQ(r.spans.size(), 3u);
    EXPECT_EQ(r.spans[0].text, "Deals ");
    EXPECT_EQ(r.spans[1].text, "10");
    EXPECT_EQ(r.spans[1].style.color, Color::FromBytes(255, 0, 0));
    // The outer white again, then the base once both are closed ("!" merges into the run).
    EXPECT_EQ(r.spans[2].text, " fire damage!");
    EXPECT_EQ(r.spans[2].style.color, Color::White());

    // The value is not matched against the opening one: the innermost colour closes.
    auto m = ParseRichText("<color=#00ff00>a<color=#0000ff>b</color=#00ff00>c</color=anything>d", Base());
    ASSERT_EQ(m.spans.size(), 4u);
    EXPECT_EQ(m.spans[0].style.color, Color::FromBytes(0, 255, 0));
    EXPECT_EQ(m.spans[1].style.color, Color::FromBytes(0, 0, 255));
    EXPECT_EQ(m.spans[2].text, "c");
    EXPECT_EQ(m.spans[2].style.color, Color::FromBytes(0, 255, 0));
    EXPECT_EQ(m.spans[3].text, "d");
    EXPECT_EQ(m.spans[3].style.color, Color::White());
}

TEST(RichText, OtherClosingTagsWithValuesCloseTooAndStrayOnesVanish) {
    auto r = ParseRichText("<size=40><b><link=x>A</link=x>B</b=1>C</size=40>D", Base());
    EXPECT_EQ(r.PlainText(), "ABCD");
    ASSERT_EQ(r.spans.size(), 4u);
    EXPECT_EQ(r.spans[0].link, 0);
    EXPECT_TRUE(r.spans[0].style.bold);
    EXPECT_EQ(r.spans[1].link, -1);
    EXPECT_TRUE(r.spans[1].style.bold);
    EXPECT_FALSE(r.spans[2].style.bold);
    EXPECT_EQ(r.spans[2].style.size, 40);
    EXPECT_EQ(r.spans[3].style.size, 20);

    // Closers of tags never opened are dropped with or without a value; unknown ones show.
    EXPECT_EQ(ParseRichText("x</color=#ff0000ff></u=1>y", Base()).PlainText(), "xy");
    EXPECT_EQ(ParseRichText("x</unknown=1>y", Base()).PlainText(), "x</unknown=1>y");
    EXPECT_EQ(ParseRichText("<color=#12>x</color=#12>", Base()).PlainText(), "<color=#12>x");
}

TEST(RichText, TwoLinksGetTheirOwnIndices) {
    auto r = ParseRichText("<link=\"a\">one</link> and <link=b>two</link>", Base());
    ASSERT_EQ(r.links.size(), 2u);
    EXPECT_EQ(r.links[0], "a");
    EXPECT_EQ(r.links[1], "b");
    EXPECT_EQ(r.spans[0].link, 0);
    EXPECT_EQ(r.spans[2].link, 1);
}

TEST(RichText, EmptyLinkIdentifierIsKept) {
    // The notice ignores a tap on a link without identifier; the parser must still report it.
    auto r = ParseRichText("<link=>x</link>", Base());
    ASSERT_EQ(r.links.size(), 1u);
    EXPECT_EQ(r.links[0], "");
    EXPECT_EQ(r.spans[0].link, 0);
}

TEST(RichText, ColourForms) {
    EXPECT_EQ(ParseColor("#fff"), Color::White());
    EXPECT_EQ(ParseColor("#FFFFFF80"), Color::FromBytes(255, 255, 255, 128));
    EXPECT_EQ(ParseColor("\"#000\""), Color::Black());
    EXPECT_EQ(ParseColor("White"), Color::White());
    EXPECT_FALSE(ParseColor("#ggg"));
    EXPECT_FALSE(ParseColor("#12345"));
    EXPECT_FALSE(ParseColor("mauve-ish"));
}

}  // namespace
}  // namespace engine::ui
