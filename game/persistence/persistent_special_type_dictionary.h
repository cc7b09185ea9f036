#pragma once
#include "game/persistence/persistent_dictionary.h"

namespace game::persistence {

// A dictionary whose values are stored as text. An absent or empty entry reads as the given
// default; a present entry that does not parse reads as ConvertFromString's failure value.
template <class T>
class PersistentSpecialTypeDictionary : public PersistentDictionary<T> {
public:
    using PersistentDictionary<T>::PersistentDictionary;

protected:
    T GetPrefValue(const std::string& key, const T& defaultValue) const override {
        const std::string text = this->Preferences().GetString(key, {});
        return text.empty() ? defaultValue : ConvertFromString(text);
    }
    void SetPrefValue(const std::string& key, const T& value) override {
        this->Preferences().SetString(key, ConvertToString(value));
    }
    virtual T ConvertFromString(const std::string& text) const = 0;
    virtual std::string ConvertToString(const T& value) const = 0;
};

}  // namespace game::persistence
