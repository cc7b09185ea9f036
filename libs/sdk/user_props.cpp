/*
 * Holds user properties and event counters in memory, filled by Initialize, and passes the whole
 * changed map to its storage after each change.
 */
#include "libs/sdk/user_props.h"

#include <limits>

namespace orvane_sdk {

UserProps::UserProps(Storage& storage, SdkRuntime& runtime) : _storage(storage, runtime) {}

void UserProps::Initialize() {
    _userProperties = _storage.GetUserProperties();
    _eventCounters = _storage.GetEventsCounters();
}

void UserProps::SetUserProperty(std::string name, nlohmann::ordered_json value) {
    _userProperties[std::move(name)] = std::move(value);
    _storage.SaveUserProperties(_userProperties);
}

void UserProps::TrackEvent(std::string_view eventName) {
    auto it = _eventCounters.find(eventName);
    if (it == _eventCounters.end()) it = _eventCounters.emplace(std::string(eventName), 0).first;
    // Stopping at 2147483647 avoids signed overflow, which would be undefined behaviour.
    if (it->second < std::numeric_limits<std::int32_t>::max()) ++it->second;
    _storage.SaveEventsCounters(_eventCounters);
}

}  // namespace orvane_sdk
