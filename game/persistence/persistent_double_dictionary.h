/*
 * Keeps double values in preferences as text: the base class reads and writes the entry, and the
 * two overrides here turn the text into a number and back.
 */
#pragma once
#include "game/persistence/number_text.h"
#include "game/persistence/persistent_special_type_dictionary.h"

namespace game::persistence {

// Shortest round-trip text with "."; text that does not parse reads as 0.
class PersistentDoubleDictionary final : public PersistentSpecialTypeDictionary<double> {
public:
    PersistentDoubleDictionary(engine::storage::IPreferences& preferences, std::string uniquePrefixKey)
        : PersistentSpecialTypeDictionary(preferences, std::move(uniquePrefixKey)) {}

protected:
    // The base passes on only non-empty text, so an entry "abc" gives 0.0 even when the caller's
    // default is 1.5.
    double ConvertFromString(const std::string& text) const override { return number_text::ParseDouble(text).value_or(0.0); }
    std::string ConvertToString(const double& value) const override { return number_text::Format(value); }
};

}  // namespace game::persistence
