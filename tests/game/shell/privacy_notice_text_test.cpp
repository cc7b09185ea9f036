/*
 * Checks the text helpers of the privacy notice: colour tags, link tags and the filled-in notice
 * text.
 */
#include "game/shell/privacy_notice_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using engine::ui::Color;
using namespace game::shell;

TEST(PrivacyNoticeText, ColourChannelsAreClampedThenTruncated) {
    struct Case {
        Color color;
        const char* tag;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each channel is scaled by 255 and cut down: 0.5 gives 127.5, so 7f; 0.999 gives 254.7, so
    // fe; 0.1 gives 25.5, so 19. Not-a-number ends as 00.
    const Case cases[] = {
        {{1, 1, 1, 1}, "<color=#ffffffff>"},
        {{0, 0, 0, 0}, "<color=#00000000>"},
        {{0.5f, 0.999f, 0.1f, 1}, "<color=#7ffe19ff>"},  // truncated, not rounded
        {{1.5f, -0.2f, 2, 1}, "<color=#ff00ffff>"},      // out of range: clamped, never wrapped
        {{nan, 1, 1, 1}, "<color=#00ffffff>"},
    };
    for (const Case& c : cases) EXPECT_EQ(OpeningColorTag(c.color), c.tag);
}

TEST(PrivacyNoticeText, LinkTagKeepsTheStrayClosingUnderline) {
    EXPECT_EQ(LinkTag("https://a.example/p", "Privacy Policy", Color{0, 0, 1, 1}),
              "<link=https://a.example/p><color=#0000ffff>Privacy Policy</u></color></link>");
}

TEST(PrivacyNoticeText, FormatPutsThePolicyFirstAndTheTermsSecond) {
    // The placeholders stand in reverse order to show that the index, not the position, picks the
    // link. Doubled braces come out as single ones.
    std::string text = FormatNoticeText("Read {1} and {0}. {{ok}}", "P", "T", Color{1, 0, 0, 1});
    EXPECT_EQ(text,
              "Read <link=T><color=#ff0000ff>Terms of Use</u></color></link> and "
              "<link=P><color=#ff0000ff>Privacy Policy</u></color></link>. {ok}");
}
