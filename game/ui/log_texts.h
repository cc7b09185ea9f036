#pragma once
#include <string_view>

// Every log text the interface code writes, in one place. Texts with {} take fmt arguments.
namespace game::ui::log_texts {

// The tabs that have no screen yet say that they were pressed.
inline constexpr std::string_view kShopTabPressed = "Shop tab pressed";
inline constexpr std::string_view kMetaTabPressed = "Meta tab pressed";
inline constexpr std::string_view kGuildTabPressed = "Guild tab pressed";
inline constexpr std::string_view kScreenOpenFailed = "Main menu: opening the {} screen failed: {}";

}  // namespace game::ui::log_texts
