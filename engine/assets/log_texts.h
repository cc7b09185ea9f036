#pragma once
#include <string_view>

// Every log text the asset system writes, in one place. Texts with {} take fmt arguments.
namespace engine::assets::log_texts {

inline constexpr std::string_view kReleasedTooOften = "Asset '{}' released more often than it was loaded";
inline constexpr std::string_view kReleaseOfEmptyHandle = "Release of an asset handle that holds nothing";
inline constexpr std::string_view kReleaseOfForeignInstance = "ReleaseInstance: '{}' was not made by the asset system";
inline constexpr std::string_view kInstanceAlreadyReleased = "ReleaseInstance: '{}' is already released";

}  // namespace engine::assets::log_texts
