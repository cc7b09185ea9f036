#pragma once
#include <cstdint>

#include "game/persistence/number_text.h"
#include "game/persistence/persistent_special_type_dictionary.h"

namespace game::persistence {

// Decimal text of a 64-bit integer; text that does not parse reads as 0.
class PersistentLongDictionary final : public PersistentSpecialTypeDictionary<std::int64_t> {
public:
    PersistentLongDictionary(engine::storage::IPreferences& preferences, std::string uniquePrefixKey)
        : PersistentSpecialTypeDictionary(preferences, std::move(uniquePrefixKey)) {}

protected:
    std::int64_t ConvertFromString(const std::string& text) const override {
        return number_text::ParseInt64(text).value_or(0);
    }
    std::string ConvertToString(const std::int64_t& value) const override { return number_text::Format(value); }
};

}  // namespace game::persistence
