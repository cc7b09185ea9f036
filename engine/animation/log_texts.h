#pragma once
#include <string_view>

// Every log text the animation code writes, in one place. Texts with {} take fmt arguments.
namespace engine::animation::log_texts {

// The animator's object path, then the parameter's hash.
inline constexpr std::string_view kUnknownParameter = "Animator on '{}': no parameter with hash {}";
// The object path, the parameter's name, its type, the type asked for.
inline constexpr std::string_view kParameterTypeMismatch = "Animator on '{}': parameter '{}' is a {}, not a {}";
// The object path, then the state's hash.
inline constexpr std::string_view kUnknownState = "Animator on '{}': no state with hash {}";
// The object path, the part's path, the controller.
inline constexpr std::string_view kMissingPart = "Animator on '{}': the rig has no part '{}' (animated by {})";
// The object path, the handler name, what failed.
inline constexpr std::string_view kHandlerFailed = "Animator on '{}': handler '{}' failed: {}";
// The object path, the behaviour type, the call (OnStateEnter...), what failed.
inline constexpr std::string_view kBehaviourFailed = "Animator on '{}': {}.{} failed: {}";
// The object path, then how many calls were left undelivered.
inline constexpr std::string_view kTooManyCalls =
    "Animator on '{}': {} calls dropped in one step (handlers that keep playing states?)";
// The object path, then the controller reference.
inline constexpr std::string_view kNoLibrary = "Animator on '{}': no controller library to read '{}' from";

}  // namespace engine::animation::log_texts
