#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/data/document.h"
#include "engine/di/inject.h"
#include "engine/storage/preferences.h"

namespace orvane_sdk {

// The SDK's own corner of the preferences storage: every key it stores is StoragePrefix, "/",
// then the module's key (@ORVANE_SDK/USER_PROPERTIES). A stored value of the wrong type counts
// as absent: it is kept under "<key>.unreadable" with an error naming the key, and the next
// write replaces it.
class Storage {
public:
    static constexpr std::string_view StoragePrefix = "@ORVANE_SDK";

    using Inject = engine::di::Inject<engine::storage::IPreferences&>;
    explicit Storage(engine::storage::IPreferences& preferences) : _preferences(preferences) {}

    // "@ORVANE_SDK/" + moduleKey.
    static std::string Key(std::string_view moduleKey);

    // The empty string when nothing (or no text) is stored.
    std::string GetString(std::string_view key) const;
    void SetString(std::string_view key, std::string_view value);
    // Stored as an integer: any non-zero value is true; a missing key is false.
    bool GetBool(std::string_view key) const;
    // Stores the bool as 1 or 0 (the name is the SDK's own).
    void SetBoot(std::string_view key, bool value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);

    // A stored JSON object read through the record reader, its errors naming the full key; none
    // when nothing is stored. A text that is not a JSON object counts as absent (kept aside, with
    // an error).
    std::optional<engine::data::Document> GetJsonObject(std::string_view key) const;

    // Makes every change so far durable now, in one transaction; false (with an error logged)
    // when the store refuses, the changes then staying for the next save.
    bool Commit();

    engine::storage::IPreferences& Preferences() const { return _preferences; }

private:
    engine::storage::IPreferences& _preferences;
};

}  // namespace orvane_sdk
