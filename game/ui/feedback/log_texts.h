#pragma once
#include <string_view>

namespace game::ui::feedback::log_texts {

inline constexpr std::string_view kProgressBarMissing = "Unit '{}' ProgressBar not exist!";

}  // namespace game::ui::feedback::log_texts
