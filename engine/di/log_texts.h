#pragma once
#include <string_view>

// Every log text the containers write, in one place. Texts with {} take fmt arguments.
namespace engine::di::log_texts {

// The first {} names the call (a constructor, Initialize, Dispose...), the second the type.
inline constexpr std::string_view kCallFailed = "{} of {} failed: {}";
inline constexpr std::string_view kCallFailedUnknown = "{} of {} failed with an unknown exception";
inline constexpr std::string_view kParentDestroyedFirst =
    "Container \"{}\" is destroyed before its child container \"{}\"; the child can no longer resolve";
inline constexpr std::string_view kInitializeFailed = "Initialize of {} in container \"{}\" failed: {}";

}  // namespace engine::di::log_texts
