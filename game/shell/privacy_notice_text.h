#pragma once
#include <string>
#include <string_view>

#include "engine/ui/geometry.h"

// The notice's rich text: the designer's format text with the two links put in as link tags.
namespace game::shell {

// "<color=#rrggbbaa>": each channel clamped to 0..1, times 255, truncated to a byte.
std::string OpeningColorTag(const engine::ui::Color& color);

// "<link=L><color=#...>Caption</u></color></link>". The "</u>" has no opening tag; it is part of the
// shipped text and the label ignores it.
std::string LinkTag(std::string_view link, std::string_view caption, const engine::ui::Color& color);

// privacyText with {0} = the privacy policy link tag, {1} = the terms of use link tag.
std::string FormatNoticeText(std::string_view privacyText, std::string_view privacyPolicyLink,
                             std::string_view termsOfUseLink, const engine::ui::Color& color);

}  // namespace game::shell
