/*
 * Reads container texts out of typed preferences and has an unusable value copied under a second
 * key derived from its own.
 */
#include "game/persistence/preferences_storage_provider.h"

#include <fmt/format.h>

#include <stdexcept>
#include <variant>

#include "engine/storage/stored_values.h"

namespace game::persistence {

std::string PreferencesStorageProvider::GetValue(std::string_view key) const {
    const auto value = _preferences.GetValue(key);
    // An absent key and a stored empty text both read as empty; a present value of another type
    // throws instead.
    if (!value) return {};
    if (const auto* text = std::get_if<std::string>(&*value)) return *text;
    throw std::runtime_error(fmt::format("the stored value is the {} {}, not a text", engine::storage::TypeName(*value),
                                         engine::storage::Describe(*value)));
}

void PreferencesStorageProvider::KeepUnreadable(std::string_view key) {
    engine::storage::CopyStoredValue(_preferences, key, engine::storage::UnreadableKey(key));
}

}  // namespace game::persistence
