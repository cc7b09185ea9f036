#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "libs/sdk/user_props_storage.h"

namespace orvane_sdk {

// The player's user properties (name -> any JSON value, in the order first set) and event
// counters, held in memory from initialisation on and written back 200 ms after each burst of
// changes. The event collector sets them; the experiments read them.
class UserProps {
public:
    UserProps(Storage& storage, SdkRuntime& runtime);

    // Both maps from storage; what is unreadable there counts as absent.
    void Initialize();
    void SetUserProperty(std::string name, nlohmann::ordered_json value);
    // A new name starts at 0; a count stops at the largest 32-bit value.
    void TrackEvent(std::string_view eventName);

    // An object.
    const nlohmann::ordered_json& UserProperties() const { return _userProperties; }
    const EventCounterMap& EventCounters() const { return _eventCounters; }

private:
    nlohmann::ordered_json _userProperties = nlohmann::ordered_json::object();
    EventCounterMap _eventCounters;
    UserPropsStorage _storage;  // after the maps: its pending writes read them
};

}  // namespace orvane_sdk
