#pragma once
#include <string_view>

// Every log text the result and energy screens write. Texts with {} take fmt arguments.
namespace game::ui::results::log_texts {

// A reward view whose animator has no such state would never report the clip's end.
inline constexpr std::string_view kNoRewardClip = "Reward view {} has no \"{}\" clip: shown without it";
inline constexpr std::string_view kNoRewardView = "Victory screen: no view for the reward {}";
inline constexpr std::string_view kPresentationFailed = "Victory screen: the reward presentation failed: {}";
inline constexpr std::string_view kRefillFailed = "Low energy screen: the refill failed: {}";
inline constexpr std::string_view kRewardViewUnreadable = "Reward view template {} cannot be made: {}";
inline constexpr std::string_view kNoHintTemplate = "Defeat screen: the hint template {} holds no hint view";

}  // namespace game::ui::results::log_texts
