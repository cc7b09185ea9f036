/*
 * Keeps float values in preferences as text, with the base class handling the entry and the two
 * overrides here handling the conversion each way.
 */
#pragma once
#include "game/persistence/number_text.h"
#include "game/persistence/persistent_special_type_dictionary.h"

namespace game::persistence {

// Shortest round-trip text with "."; text that does not parse reads as 0.
class PersistentFloatDictionary final : public PersistentSpecialTypeDictionary<float> {
public:
    PersistentFloatDictionary(engine::storage::IPreferences& preferences, std::string uniquePrefixKey)
        : PersistentSpecialTypeDictionary(preferences, std::move(uniquePrefixKey)) {}

protected:
    // The caller's default does not reach this method: with a default of 2.5f, an empty entry
    // gives 2.5f but an unparsable one gives 0.0f.
    float ConvertFromString(const std::string& text) const override { return number_text::ParseFloat(text).value_or(0.0f); }
    std::string ConvertToString(const float& value) const override { return number_text::Format(value); }
};

}  // namespace game::persistence
