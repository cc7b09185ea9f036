#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/storage/preferences.h"

namespace game::persistence {

// The part of every persistent dictionary that does not depend on the value type: the prefix and
// the list of keys ever set, stored under P/"__dic_keys__" joined with ",".
class PersistentDictionaryKeys {
public:
    static constexpr std::string_view kPrefsStorageKey = "__dic_keys__";

    PersistentDictionaryKeys(engine::storage::IPreferences& preferences, std::string uniquePrefixKey);

    const std::vector<std::string>& ExistingKeys() const { return _existingKeys; }
    const std::string& Prefix() const { return _keysPrefix; }

    // A key that is empty, holds "," or names the key list itself would corrupt the list.
    static bool IsValidKey(std::string_view key);

protected:
    std::string GetKeyWithPrefix(std::string_view key) const;
    // Refuses (logs, false) a key that IsValidKey rejects.
    bool CheckKey(std::string_view key) const;
    void UpdateKeys(std::string_view key);
    engine::storage::IPreferences& Preferences() const { return _preferences; }

private:
    engine::storage::IPreferences& _preferences;
    std::vector<std::string> _existingKeys;
    std::string _keysPrefix;
};

// Entries live directly in preferences storage, one key per entry, written at once (durable at the
// next flush of storage). The key list is read once, at construction.
template <class T>
class PersistentDictionary : public PersistentDictionaryKeys {
public:
    using PersistentDictionaryKeys::PersistentDictionaryKeys;
    virtual ~PersistentDictionary() = default;

    virtual T Get(std::string_view key, const T& defaultValue) const {
        return GetPrefValue(GetKeyWithPrefix(key), defaultValue);
    }
    virtual void Set(std::string_view key, const T& value) {
        if (!CheckKey(key)) return;
        SetPrefValue(GetKeyWithPrefix(key), value);
        UpdateKeys(key);
    }
    virtual bool Has(std::string_view key) const { return Preferences().HasKey(GetKeyWithPrefix(key)); }

    // Every key ever set, in first-set order, with its value (the type's default when it is gone).
    std::vector<std::pair<std::string, T>> ToDictionary() const {
        std::vector<std::pair<std::string, T>> result;
        result.reserve(ExistingKeys().size());
        for (const auto& key : ExistingKeys()) result.emplace_back(key, Get(key, T{}));
        return result;
    }

protected:
    // `key` is the full storage key P/k.
    virtual T GetPrefValue(const std::string& key, const T& defaultValue) const = 0;
    virtual void SetPrefValue(const std::string& key, const T& value) = 0;
};

}  // namespace game::persistence
