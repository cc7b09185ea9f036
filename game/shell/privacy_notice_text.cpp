/*
 * Builds the notice's rich text from the inside out: colour channels become bytes, the bytes a
 * colour tag, the tag part of a link, and the two links fill the placeholders of the format text.
 */
#include "game/shell/privacy_notice_text.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>

namespace game::shell {

namespace {
std::uint8_t ToByte(float channel) {
    // NaN counts as 0; out-of-range values would otherwise wrap around in the cast.
    float clamped = channel > 0 ? std::min(channel, 1.0f) : 0.0f;
    // The cast drops the fraction: 0.55 gives 140.25, so 140, written as 8c.
    return static_cast<std::uint8_t>(clamped * 255.0f);
}
}  // namespace

std::string OpeningColorTag(const engine::ui::Color& color) {
    return fmt::format("<color=#{:02x}{:02x}{:02x}{:02x}>", ToByte(color.r), ToByte(color.g), ToByte(color.b),
                       ToByte(color.a));
}

std::string LinkTag(std::string_view link, std::string_view caption, const engine::ui::Color& color) {
    std::string tag = "<link=";
    tag += link;
    tag += ">";
    tag += OpeningColorTag(color);
    tag += caption;
    tag += "</u>";
    tag += "</color>";
    tag += "</link>";
    return tag;
}

std::string FormatNoticeText(std::string_view privacyText, std::string_view privacyPolicyLink,
                             std::string_view termsOfUseLink, const engine::ui::Color& color) {
    // The format text is known only at run time, hence fmt::runtime; a malformed placeholder
    // throws fmt::format_error here instead of failing the build.
    return fmt::format(fmt::runtime(privacyText), LinkTag(privacyPolicyLink, "Privacy Policy", color),
                       LinkTag(termsOfUseLink, "Terms of Use", color));
}

}  // namespace game::shell
