#pragma once
#include <string_view>

namespace quillfern::navigation {

// The names a screen's command cache hands commands out by.
struct ScreenCommands {
    static constexpr std::string_view CharacterInfoScreenSet = "CharacterInfoScreenSet";
    static constexpr std::string_view CharacterInfoScreenOpen = "CharacterInfoScreenOpen";
    static constexpr std::string_view CharacterInfoScreenClose = "CharacterInfoScreenClose";
    static constexpr std::string_view CharacterInfoScreenNext = "CharacterInfoScreenNext";
    static constexpr std::string_view CharacterInfoScreenPrevious = "CharacterInfoScreenPrevious";
};

}  // namespace quillfern::navigation
