#pragma once
#include <string_view>

// Every log text the persistence code writes, in one place. Texts with {} take fmt arguments.
namespace game::persistence::log_texts {

inline constexpr std::string_view kNoRegistryListens =
    "No data containers registry listens: container with Key: {} is neither loaded nor saved";
inline constexpr std::string_view kRegisteredTwice =
    "Data container with Key: {} is registered twice; the first one is kept";
inline constexpr std::string_view kCannotReadSaved =
    "Cannot read saved data with Key: {} ({}); defaults are used and what was stored is kept under {}.unreadable";
inline constexpr std::string_view kCannotKeepUnreadable = "Cannot keep the unreadable data with Key: {}: {}";
inline constexpr std::string_view kCannotApplyDefaults = "Cannot apply the defaults of data container with Key: {}: {}";
// Kept word for word, double space included: log readers match on it.
inline constexpr std::string_view kUnregisterNonexistent =
    "Try to  unregister nonexistent IUserProgressData with Key: {}";
inline constexpr std::string_view kCannotSave = "Cannot save data container with Key: {}: {}";
inline constexpr std::string_view kSavedOnFocusLoss = "Saved {} data container(s): the app lost focus";
inline constexpr std::string_view kCannotFlush = "Cannot flush the saved data, trying again in {} s: {}";
inline constexpr std::string_view kKeyRefused =
    "Persistent dictionary {} refuses the key \"{}\": keys must be non-empty, without \",\" and not {}";

}  // namespace game::persistence::log_texts
