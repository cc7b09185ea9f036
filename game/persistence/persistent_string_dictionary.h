/*
 * Keeps strings in preferences directly, through the string calls of the preferences object and
 * with no conversion step between.
 */
#pragma once
#include <string>

#include "game/persistence/persistent_dictionary.h"

namespace game::persistence {

class PersistentStringDictionary final : public PersistentDictionary<std::string> {
public:
    PersistentStringDictionary(engine::storage::IPreferences& preferences, std::string uniquePrefixKey)
        : PersistentDictionary(preferences, std::move(uniquePrefixKey)) {}

protected:
    std::string GetPrefValue(const std::string& key, const std::string& defaultValue) const override {
        // There is no test for empty text here, unlike in PersistentSpecialTypeDictionary:
        // whatever GetString returns is the result.
        return Preferences().GetString(key, defaultValue);
    }
    void SetPrefValue(const std::string& key, const std::string& value) override { Preferences().SetString(key, value); }
};

}  // namespace game::persistence
