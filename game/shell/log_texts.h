/*
 * Holds the log's format strings as compile-time constants; a caller passes the constant first and
 * then the values for its placeholders. Changing the number, order or format of a text's
 * placeholders therefore means changing the calls that use it.
 */
#pragma once
#include <string_view>

// Every log text the shell writes, in one place. Texts with {} take fmt arguments.
namespace game::shell::log_texts {

inline constexpr std::string_view kFocusGained = "App focus gained";
inline constexpr std::string_view kFocusLost = "App focus lost";
inline constexpr std::string_view kCannotInstantiate =
    "Cannot instantiate {} {}: only scene-object templates can be instantiated";
inline constexpr std::string_view kNotAnInstance = "{} is not an instance of {}; nothing released";
inline constexpr std::string_view kContainerNotFound = "Cannot find container with provided ref {}";
inline constexpr std::string_view kContainerReleasedTooOften = "Container {} was released more often than it was taken";
inline constexpr std::string_view kGameStarted = "Game started at level {}, wave {}";
inline constexpr std::string_view kDataFolders = "Game data from {}; saves and log in {}";
// Numbered placeholders let the seed appear twice while the call passes just two values, the file
// and the seed. With seed 7 the line ends in "with seed 7 (replay with --seed 7)".
inline constexpr std::string_view kRecording = "Recording to {0} with seed {1} (replay with --seed {1})";
inline constexpr std::string_view kStartupFailed = "Start-up failed: {}";
inline constexpr std::string_view kCannotSavePreferences = "Cannot save preferences: {}";
inline constexpr std::string_view kCannotSavePreferencesAtQuit = "Cannot save preferences at quit: {}";
inline constexpr std::string_view kPrivacyNoticeShown = "Privacy notice shown";
inline constexpr std::string_view kOpenLink = "Open link {}";
inline constexpr std::string_view kPrivacyNoticeAccepted = "Privacy notice accepted";
inline constexpr std::string_view kCannotWriteLayout = "Cannot write {}";
inline constexpr std::string_view kCannotCopyStore = "Cannot copy the store to {}: {}";
inline constexpr std::string_view kStepFailed = "Start-up: {} failed: {}; going on without it";
// The second value must be in milliseconds, as the unit is part of the text.
inline constexpr std::string_view kStepOverdue = "Start-up: {} has not finished after {} ms; going on without waiting";
inline constexpr std::string_view kAdOverlayShown = "Ad overlay shown: {}";
inline constexpr std::string_view kAdOverlayHidden = "Ad overlay hidden";
// Prints one decimal, so 4.26 appears as 4.3. The format needs a floating-point argument; an
// integer does not fit it.
inline constexpr std::string_view kAdOverlayClosedEarly = "Ad closed by the player with {:.1f} s left";
inline constexpr std::string_view kDebugAdFinished = "--show-ad: the ad ended, watched to the end: {}";
inline constexpr std::string_view kScreenOpened = "--open-screen: {} opened";
// The screen's name comes first, then the reason, which is the text of the exception caught while
// opening.
inline constexpr std::string_view kCannotOpenScreen = "--open-screen: cannot open {}: {}";
inline constexpr std::string_view kScreenNeverOpened = "--open-screen: the run ended before the battle showed; {} was not opened";
inline constexpr std::string_view kContentError = "Content: {}";
// Identical to the error text above, so the words alone do not tell a warning from an error.
inline constexpr std::string_view kContentWarning = "Content: {}";

}  // namespace game::shell::log_texts
