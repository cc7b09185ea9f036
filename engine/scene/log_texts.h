#pragma once
#include <string_view>

// Every log text the scene code writes, in one place. Texts with {} take fmt arguments.
namespace engine::scene::log_texts {

// A field problem that is only warned about: file, JSON pointer, problem, then where it was read.
inline constexpr std::string_view kFieldWarning = "{}: {}: {}{}";
// The hook's name (Awake, OnDestroy...), the component's type, its object's path, the failure.
inline constexpr std::string_view kHookFailed = "{} of {} on '{}' failed: {}";
inline constexpr std::string_view kLoadingSceneFailed = "Loading scene \"{}\" failed: {}";
inline constexpr std::string_view kUnloadingSceneFailed = "Unloading scene \"{}\" failed: {}";
inline constexpr std::string_view kUnloadingDependentScene =
    "Unloading scene \"{}\" first: its container hangs under scene \"{}\"";

}  // namespace engine::scene::log_texts
