/*
 * Maps the modules' short keys onto prefixed preference keys and turns stored values into typed
 * ones. Callers pass the module key, never the full one, because the accessors add the prefix
 * through Key themselves. Setters and DeleteKey only change the preferences; Commit is what asks
 * for a save.
 */
#include "libs/sdk/storage.h"

#include <cstdint>
#include <limits>
#include <variant>

#include "engine/data/data_error.h"
#include "engine/log/log.h"
#include "engine/storage/stored_values.h"
#include "libs/sdk/log_texts.h"

namespace orvane_sdk {

std::string Storage::Key(std::string_view moduleKey) {
    std::string key;
    // Sized for a single allocation: "PRISM/FC" needs 11 + 1 + 8 = 20 characters.
    key.reserve(StoragePrefix.size() + 1 + moduleKey.size());
    key.append(StoragePrefix).append("/").append(moduleKey);
    return key;
}

std::string Storage::GetString(std::string_view key) const {
    return engine::storage::ReadStoredText(_preferences, Key(key));
}

void Storage::SetString(std::string_view key, std::string_view value) { _preferences.SetString(Key(key), value); }

bool Storage::GetBool(std::string_view key) const {
    // The full 64-bit range is allowed, so 2 or -1 is a valid stored value and reads as true.
    return engine::storage::ReadStoredInteger(_preferences, Key(key), 0, std::numeric_limits<std::int64_t>::min(),
                                              std::numeric_limits<std::int64_t>::max(), "an integer") != 0;
}

void Storage::SetBoot(std::string_view key, bool value) { _preferences.SetInt(Key(key), value ? 1 : 0); }

bool Storage::HasKey(std::string_view key) const { return _preferences.HasKey(Key(key)); }

void Storage::DeleteKey(std::string_view key) { _preferences.DeleteKey(Key(key)); }

std::optional<engine::data::Document> Storage::GetJsonObject(std::string_view key) const {
    const std::string fullKey = Key(key);
    const auto value = _preferences.GetValue(fullKey);
    if (!value) return std::nullopt;
    const auto* text = std::get_if<std::string>(&*value);
    if (!text) {
        engine::storage::ReadStoredText(_preferences, fullKey);  // keeps it aside, with the error
        return std::nullopt;
    }
    try {
        engine::data::Document document = engine::data::Document::Parse(*text, fullKey);
        // Valid JSON of another kind, such as [1], parses without an error and is kept aside just
        // below.
        if (document.Root().IsObject()) return document;
        engine::storage::KeepUnreadable(_preferences, fullKey,
                                        "expected a JSON object, found " + std::string(document.Root().KindName()));
    } catch (const engine::data::DataError& e) {
        // The pointer is left out when empty, so the message does not start with a bare colon.
        engine::storage::KeepUnreadable(_preferences, fullKey,
                                        e.Pointer().empty() ? e.Problem() : e.Pointer() + ": " + e.Problem());
    }
    return std::nullopt;
}

bool Storage::Commit() {
    try {
        _preferences.Save();
        return true;
    } catch (const std::exception& e) {
        engine::log::Error(log_texts::kCommitFailed, e.what());
        return false;
    }
}

}  // namespace orvane_sdk
