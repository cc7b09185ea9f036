#pragma once
#include <string_view>

// Every log text the storage code writes, in one place. Texts with {} take fmt arguments.
namespace engine::storage::log_texts {

inline constexpr std::string_view kPreferencesUnreadable =
    "Preferences file {} could not be read ({}); moved it to {} and starting with empty preferences";
inline constexpr std::string_view kPreferencesKeyWithoutValue = "Preferences key {} holds no value; ignored";
inline constexpr std::string_view kPreferencesDamaged =
    "Preferences file {} is damaged ({}); moved it to {} and writing a new one from the values in memory";
inline constexpr std::string_view kStoredValueUnreadable =
    "Stored value {}: {}; it is kept under {} and the default is used";

}  // namespace engine::storage::log_texts
