#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "libs/sdk/debounce_dispatcher.h"

namespace orvane_sdk {

class SdkRuntime;
class Storage;

// Event name -> how often it was tracked.
using EventCounterMap = std::map<std::string, std::int32_t, std::less<>>;

// The stored forms of the user properties and event counters, each written 200 ms after its last
// change (one write for a burst).
class UserPropsStorage {
public:
    static constexpr std::string_view kUserPropertiesKey = "USER_PROPERTIES";
    static constexpr std::string_view kEventCountersKey = "EVENT_COUNTERS";
    static constexpr int kDebounceMs = 200;

    UserPropsStorage(Storage& storage, SdkRuntime& runtime);

    // The stored object; empty when nothing, or nothing readable, is stored. An unreadable text is
    // kept under "<key>.unreadable" with an error naming the key.
    nlohmann::ordered_json GetUserProperties();
    // Likewise; an entry that is not a count (a 32-bit integer of at least 0) is left out with an
    // error, the others kept.
    EventCounterMap GetEventsCounters();
    // Write the whole map, as compact JSON, 200 ms after the last call. The map is read when the
    // write runs, so it must outlive this storage.
    void SaveUserProperties(const nlohmann::ordered_json& map);
    void SaveEventsCounters(const EventCounterMap& map);

private:
    Storage& _storage;
    DebounceDispatcher _upUpdatesDispatcher;
    DebounceDispatcher _ecUpdatesDispatcher;
};

}  // namespace orvane_sdk
