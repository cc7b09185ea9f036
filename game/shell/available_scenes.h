#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace game::shell {

// The game's scenes; a scene's file and engine name is the member's name.
enum class AvailableScenes : std::int32_t { Bootstrap = 0, Battle = 1, Main = 2 };

struct AvailableScenesName {
    AvailableScenes scene;
    std::string_view name;
};
inline constexpr std::array<AvailableScenesName, 3> kAvailableScenesNames{{
    {AvailableScenes::Bootstrap, "Bootstrap"},
    {AvailableScenes::Battle, "Battle"},
    {AvailableScenes::Main, "Main"},
}};

constexpr std::string_view SceneName(AvailableScenes scene) {
    for (const auto& entry : kAvailableScenesNames)
        if (entry.scene == scene) return entry.name;
    return {};
}

// Exact, case-sensitive; nullopt for a scene that is not one of the game's.
constexpr std::optional<AvailableScenes> ParseAvailableScene(std::string_view name) {
    for (const auto& entry : kAvailableScenesNames)
        if (entry.name == name) return entry.scene;
    return std::nullopt;
}

}  // namespace game::shell
