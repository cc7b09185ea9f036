#pragma once
#include <algorithm>
#include <cstdint>
#include <limits>

#include "game/persistence/persistent_dictionary.h"

namespace game::persistence {

class PersistentIntDictionary final : public PersistentDictionary<int> {
public:
    PersistentIntDictionary(engine::storage::IPreferences& preferences, std::string uniquePrefixKey)
        : PersistentDictionary(preferences, std::move(uniquePrefixKey)) {}

protected:
    int GetPrefValue(const std::string& key, const int& defaultValue) const override {
        // Another writer may have stored a wider integer under the key: clamp rather than wrap.
        const std::int64_t v = Preferences().GetInt(key, defaultValue);
        return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }
    void SetPrefValue(const std::string& key, const int& value) override { Preferences().SetInt(key, value); }
};

}  // namespace game::persistence
