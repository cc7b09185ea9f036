/*
 * Supplies the bool storage hooks for the persistent dictionary by mapping values to integers in
 * preferences; the default passes through the same mapping, so a missing entry reads back as
 * exactly the default the caller gave.
 */
#pragma once
#include "game/persistence/persistent_dictionary.h"

namespace game::persistence {

// Stored as the integer 1 or 0; any non-zero integer reads as true.
class PersistentBoolDictionary final : public PersistentDictionary<bool> {
public:
    PersistentBoolDictionary(engine::storage::IPreferences& preferences, std::string uniquePrefixKey)
        : PersistentDictionary(preferences, std::move(uniquePrefixKey)) {}

protected:
    bool GetPrefValue(const std::string& key, const bool& defaultValue) const override {
        return Preferences().GetInt(key, defaultValue ? 1 : 0) != 0;
    }
    void SetPrefValue(const std::string& key, const bool& value) override { Preferences().SetInt(key, value ? 1 : 0); }
};

}  // namespace game::persistence
