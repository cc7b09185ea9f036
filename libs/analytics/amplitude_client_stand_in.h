#pragma once
#include <cstddef>
#include <deque>
#include <string>

#include "libs/analytics/analytics_roles.h"

namespace quillfern::analytics {

// The desktop stand-in for the product-analytics SDK's shared client: it sends nothing and
// records every call, in order, so tests can read what the game would have sent. Only the last
// kKeptCalls are kept: a long run would otherwise hold every event it ever tracked.
class AmplitudeClientStandIn {
public:
    static constexpr std::size_t kKeptCalls = 1000;

    struct Call {
        std::string method;  // "trackSessionEvents", "useAdvertisingIdForDeviceId", "init",
                             // "setUserProperties", "logEvent"
        std::string name;    // the API key for init, the event name for logEvent
        Value data;          // the flag, the properties
    };

    void TrackSessionEvents(bool enabled) { Add({"trackSessionEvents", {}, enabled}); }
    void UseAdvertisingIdForDeviceId() { Add({"useAdvertisingIdForDeviceId", {}, true}); }
    void Init(const std::string& apiKey) {
        _apiKey = apiKey;
        Add({"init", apiKey, {}});
    }
    void SetUserProperties(const Value& properties) { Add({"setUserProperties", {}, properties}); }
    void LogEvent(const std::string& eventName, const Value& eventProperties) {
        Add({"logEvent", eventName, eventProperties});
    }

    const std::deque<Call>& Calls() const { return _calls; }
    const std::string& ApiKey() const { return _apiKey; }
    void ClearCalls() { _calls.clear(); }

private:
    void Add(Call call) {
        if (_calls.size() == kKeptCalls) _calls.pop_front();
        _calls.push_back(std::move(call));
    }

    std::deque<Call> _calls;
    std::string _apiKey;
};

}  // namespace quillfern::analytics
