#pragma once
#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "engine/storage/preferences.h"

// Typed reads of stored values with ranges. A value that cannot be used as read (another type, or
// a number outside the range) is unreadable: it is copied, in its own type, to "<key>.unreadable"
// so that nothing the player had is lost, an error is logged, and the fallback applies. The key
// itself is left for the next write to replace.
namespace engine::storage {

// "<key>.unreadable".
std::string UnreadableKey(std::string_view key);
// "INTEGER", "REAL" or "TEXT", as the store keeps them.
std::string_view TypeName(const PrefValue& value);
// The value as it would be shown to a person: 41, 41.5, '41'.
std::string Describe(const PrefValue& value);

// Copies the value under `from` to `to`, in its own type; nothing when `from` is absent.
void CopyStoredValue(IPreferences& preferences, std::string_view from, std::string_view to);
// Copies the value under `key` to UnreadableKey(key) and logs `problem`; nothing when the key is absent.
void KeepUnreadable(IPreferences& preferences, std::string_view key, std::string_view problem);

// An INTEGER within [min, max]; `typeName` ("a 32-bit integer") words the range in the log.
std::int64_t ReadStoredInteger(IPreferences& preferences, std::string_view key, std::int64_t fallback,
                               std::int64_t min, std::int64_t max, std::string_view typeName);
// A TEXT.
std::string ReadStoredText(IPreferences& preferences, std::string_view key, std::string_view fallback = {});

template <std::integral I>
I ReadStoredInt(IPreferences& preferences, std::string_view key, I fallback, I min = std::numeric_limits<I>::min(),
                I max = std::numeric_limits<I>::max()) {
    static_assert(sizeof(I) <= sizeof(std::int64_t) && !(std::is_unsigned_v<I> && sizeof(I) == sizeof(std::int64_t)),
                  "stored integers are 64-bit signed");
    const char* typeName = sizeof(I) == 4 ? "a 32-bit integer" : sizeof(I) == 8 ? "a 64-bit integer" : "the type";
    return static_cast<I>(ReadStoredInteger(preferences, key, fallback, min, max, typeName));
}

}  // namespace engine::storage
