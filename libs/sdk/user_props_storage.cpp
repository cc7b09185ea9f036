/*
 * Reads and writes two JSON objects through Storage, one for user properties and one for event
 * counts. Saving only schedules a write: the lambda holds a reference to the caller's map and
 * serialises it when it runs, so later changes are included.
 */
#include "libs/sdk/user_props_storage.h"

#include <limits>

#include "engine/data/data_error.h"
#include "engine/log/log.h"
#include "engine/storage/stored_values.h"
#include "libs/sdk/log_texts.h"
#include "libs/sdk/storage.h"

namespace orvane_sdk {

UserPropsStorage::UserPropsStorage(Storage& storage, SdkRuntime& runtime)
    : _storage(storage), _upUpdatesDispatcher(runtime, kDebounceMs), _ecUpdatesDispatcher(runtime, kDebounceMs) {}

nlohmann::ordered_json UserPropsStorage::GetUserProperties() {
    if (auto document = _storage.GetJsonObject(kUserPropertiesKey)) return document->Root().JsonValue();
    return nlohmann::ordered_json::object();
}

EventCounterMap UserPropsStorage::GetEventsCounters() {
    EventCounterMap counters;
    const auto document = _storage.GetJsonObject(kEventCountersKey);
    if (!document) return counters;
    // GetJsonObject keeps aside only what is not a JSON object, so an object with a bad entry is
    // copied here.
    bool keptAside = false;
    for (const auto& [name, value] : document->Root().Members()) {
        try {
            // The lower bound is 0: {"win": 3, "lose": -1} loads as win = 3 alone.
            counters.emplace(name, value.AsInt<std::int32_t>({0, std::nullopt, false}));
        } catch (const engine::data::DataError& e) {
            const std::string key = Storage::Key(kEventCountersKey);
            engine::log::Error(log_texts::kStoredEntryUnreadable, key, e.Pointer() + ": " + e.Problem());
            // The whole text once, so that nothing the player had is lost.
            if (!keptAside)
                engine::storage::CopyStoredValue(_storage.Preferences(), key, engine::storage::UnreadableKey(key));
            keptAside = true;
        }
    }
    return counters;
}

void UserPropsStorage::SaveUserProperties(const nlohmann::ordered_json& map) {
    _upUpdatesDispatcher.Dispatch([this, &map] {
        // With the replace handler, invalid UTF-8 in a property becomes a replacement character;
        // the default handler would throw from inside the delayed write.
        _storage.SetString(kUserPropertiesKey, map.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    });
}

void UserPropsStorage::SaveEventsCounters(const EventCounterMap& map) {
    _ecUpdatesDispatcher.Dispatch([this, &map] {
        nlohmann::ordered_json object = nlohmann::ordered_json::object();
        for (const auto& [name, count] : map) object[name] = count;
        _storage.SetString(kEventCountersKey, object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    });
}

}  // namespace orvane_sdk
