#pragma once
#include <string_view>

// Every text the team and character preview writes to the log or puts in an error.
namespace game::ui::preview::log_texts {

inline constexpr std::string_view kEffectTypeNotRecognized = "Preview effect type not recognized: {}";
inline constexpr std::string_view kNoModelForCharacter = "Preview: no model for character '{}'";
inline constexpr std::string_view kNoPreviewZone = "Preview: the scene has no PreviewZone; nothing is drawn";
inline constexpr std::string_view kNoSlotTemplate = "Preview: the zone has no slot template; no slot can be tapped";
inline constexpr std::string_view kFormationMissing = "Preview: no formation '{}', the default formation stands in";
inline constexpr std::string_view kModelTemplateUnreadable = "Preview: the model of '{}' cannot be read: {}";

}  // namespace game::ui::preview::log_texts
