/*
 * Maintains the list of keys behind a persistent dictionary: the constructor splits the stored
 * list, and UpdateKeys extends and rewrites it when a new key is set. Callers run CheckKey first,
 * because the list format has no escaping.
 */
#include "game/persistence/persistent_dictionary.h"

#include <algorithm>

#include "engine/log/log.h"
#include "game/persistence/log_texts.h"

namespace game::persistence {

PersistentDictionaryKeys::PersistentDictionaryKeys(engine::storage::IPreferences& preferences,
                                                   std::string uniquePrefixKey)
    : _preferences(preferences), _keysPrefix(std::move(uniquePrefixKey)) {
    const std::string stored = _preferences.GetString(GetKeyWithPrefix(kPrefsStorageKey), {});
    std::string_view rest = stored;
    while (!rest.empty()) {
        auto comma = rest.find(',');
        std::string_view piece = rest.substr(0, comma);
        // Empty pieces are skipped, so "a,,b" loads as a and b.
        if (!piece.empty()) _existingKeys.emplace_back(piece);
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
}

bool PersistentDictionaryKeys::IsValidKey(std::string_view key) {
    // A key "a,b" would come back as two keys after a restart.
    return !key.empty() && key.find(',') == std::string_view::npos && key != kPrefsStorageKey;
}

std::string PersistentDictionaryKeys::GetKeyWithPrefix(std::string_view key) const {
    std::string full;
    full.reserve(_keysPrefix.size() + 1 + key.size());
    full.append(_keysPrefix).append("/").append(key);
    return full;
}

bool PersistentDictionaryKeys::CheckKey(std::string_view key) const {
    if (IsValidKey(key)) return true;
    engine::log::Error(log_texts::kKeyRefused, _keysPrefix, key, kPrefsStorageKey);
    return false;
}

void PersistentDictionaryKeys::UpdateKeys(std::string_view key) {
    // A known key leaves the stored list untouched, so overwriting a value does not rewrite it.
    if (std::find(_existingKeys.begin(), _existingKeys.end(), key) != _existingKeys.end()) return;
    _existingKeys.emplace_back(key);
    std::string joined;
    for (const auto& k : _existingKeys) {
        // Listed keys are never empty, so an empty joined text reliably means the first key.
        if (!joined.empty()) joined += ',';
        joined += k;
    }
    _preferences.SetString(GetKeyWithPrefix(kPrefsStorageKey), joined);
}

}  // namespace game::persistence
