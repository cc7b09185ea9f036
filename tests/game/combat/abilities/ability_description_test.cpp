/*
 * Checks how an ability's name and text are prepared for display: numbered placeholders are
 * replaced from the list of values, colour tags are wrapped around the text and around each
 * inserted value, and names are put in upper case. Malformed text is kept as written and reported
 * through log warnings, while FindDescriptionProblem reports the same kinds of mistake without
 * building the text.
 */
#include "game/combat/abilities/ability_description.h"

#include <gtest/gtest.h>

#include "engine/log/log.h"

using namespace game::combat;

TEST(AbilityDescription, HexForm) {
    EXPECT_EQ(ColorToHex(Color::White()), "ffffffff");
    EXPECT_EQ(ColorToHex(Color{1, 0, 0, 1}), "ff0000ff");
    // 0.5 x 255 = 127.5, which is cut to 127, or 7f.
    EXPECT_EQ(ColorToHex(Color{0.5f, 0.5f, 0.5f, 0.5f}), "7f7f7f7f");
    // 0.003 x 255 = 0.765 becomes 00, and 0.999 x 255 = 254.745 becomes 254, or fe.
    EXPECT_EQ(ColorToHex(Color{0, 0.003f, 0.999f, 0}), "0000fe00");  // truncated, not rounded
    EXPECT_EQ(ColorToHex(Color{-1, 2, 0, 1}), "00ff00ff");                 // clamped
}

TEST(AbilityDescription, OnePlaceholderGivesTheTagsInOrder) {
    AbilityDescription d;
    d.abilityName = "Fireball";
    d.abilityText = "Deals {0} fire damage";
    d.values = {"10"};
    d.commonColor = Color::White();
    d.highlightedColor = Color{1, 0, 0, 1};
    // The common colour encloses the whole text and the highlight nests inside it; closing tags
    // repeat their colour. The ability's name does not appear in the result.
    EXPECT_EQ(d.GetAbilityDescription(),
              "<color=#ffffffff>Deals <color=#ff0000ff>10</color=#ff0000ff> fire damage</color=#ffffffff>");
}

TEST(AbilityDescription, PlaceholdersByIndexRepeatAndEscapes) {
    AbilityDescription d;
    // Values are chosen by index, not by order of appearance. Doubled braces become single ones
    // without a highlight, and the N2 after the colon has no effect on the inserted text.
    d.abilityText = "{1} then {0}, {1} again {{not}} {0:N2}";
    d.values = {"a", "b"};
    d.commonColor = Color{0, 0, 0, 1};
    d.highlightedColor = Color{0, 0, 1, 1};
    const std::string h = "<color=#0000ffff>";
    const std::string e = "</color=#0000ffff>";
    EXPECT_EQ(d.GetAbilityDescription(), "<color=#000000ff>" + h + "b" + e + " then " + h + "a" + e + ", " + h + "b" + e +
                                             " again {not} " + h + "a" + e + "</color=#000000ff>");
}

TEST(AbilityDescription, APlaceholderWithoutAValueIsKeptAndWarned) {
    AbilityDescription d;
    d.abilityName = "Frost";
    d.abilityText = "Slows by {0} for {1} turns";
    // One value covers only index 0, so {1} stays in the text without highlight tags. The colours
    // are left at their defaults, which are both white.
    d.values = {"5"};
    engine::log::Capture capture;
    std::string text;
    EXPECT_NO_THROW(text = d.GetAbilityDescription());
    EXPECT_EQ(text, "<color=#ffffffff>Slows by <color=#ffffffff>5</color=#ffffffff> for {1} turns</color=#ffffffff>");
    EXPECT_TRUE(capture.Contains(engine::log::Level::Warning, "{1}"));
    EXPECT_TRUE(capture.Contains(engine::log::Level::Warning, "Frost"));
}

TEST(AbilityDescription, StrayBracesAreKeptAndWarned) {
    AbilityDescription d;
    // There is one warning per brace, five in all; {x} counts as two because its content is not a
    // number.
    d.abilityText = "a { b } c {x} {";
    engine::log::Capture capture;
    EXPECT_EQ(d.GetAbilityDescription(), "<color=#ffffffff>a { b } c {x} {</color=#ffffffff>");
    EXPECT_EQ(capture.Count(engine::log::Level::Warning), 5u);
}

TEST(AbilityDescription, NameInUpperCase) {
    AbilityDescription d;
    d.abilityName = "Fire Ball of dOOm 3";
    EXPECT_EQ(d.GetAbilityName(), "FIRE BALL OF DOOM 3");
}

TEST(AbilityDescription, UpperCaseKeepsUtf8Intact) {
    EXPECT_EQ(ToUpperUtf8("éclair"), "ÉCLAIR");
    EXPECT_EQ(ToUpperUtf8("ёжик в тумане"), "ЁЖИК В ТУМАНЕ");
    // The ß stays because its usual capital form is two letters, and ÿ maps to a letter outside
    // Latin-1.
    EXPECT_EQ(ToUpperUtf8("straße ÿ ł ž"), "STRAßE Ÿ Ł Ž");
    EXPECT_EQ(ToUpperUtf8("λόγος"), "ΛΌΓΟΣ");
    EXPECT_EQ(ToUpperUtf8("fire 🔥 ok"), "FIRE 🔥 OK");
    // Invalid bytes, including a lead byte cut off at the end, are copied unchanged while the
    // letters around them are still converted. The literals are split because b is a hex digit and
    // would otherwise join the escape before it.
    EXPECT_EQ(ToUpperUtf8(std::string("a\xff" "b\xc3")), std::string("A\xff" "B\xc3"));
}

TEST(AbilityDescription, FindDescriptionProblem) {
    EXPECT_FALSE(FindDescriptionProblem("plain", 0));
    EXPECT_FALSE(FindDescriptionProblem("{0} and {1} {{x}}", 2));
    // The second argument is the number of values, so with 2 only indices 0 and 1 are valid. The
    // ASSERT guards the dereference on the next line.
    ASSERT_TRUE(FindDescriptionProblem("{0} and {2}", 2));
    EXPECT_NE(FindDescriptionProblem("{0} and {2}", 2)->find("{2}"), std::string::npos);
    EXPECT_TRUE(FindDescriptionProblem("oops }", 0));
    EXPECT_TRUE(FindDescriptionProblem("{name}", 1));
}
