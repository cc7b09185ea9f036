#pragma once
#include <string>
#include <vector>

#include "libs/analytics/analytics_roles.h"

namespace quillfern::analytics {

// The desktop stand-in for the product-analytics SDK's shared client: it sends nothing and
// records every call, in order, so tests can read what the game would have sent.
class AmplitudeClientStandIn {
public:
    struct Call {
        std::string method;  // "trackSessionEvents", "useAdvertisingIdForDeviceId", "init",
                             // "setUserProperties", "logEvent"
        std::string name;    // the API key for init, the event name for logEvent
        Value data;          // the flag, the properties
    };

    void TrackSessionEvents(bool enabled) { _calls.push_back({"trackSessionEvents", {}, enabled}); }
    void UseAdvertisingIdForDeviceId() { _calls.push_back({"useAdvertisingIdForDeviceId", {}, true}); }
    void Init(const std::string& apiKey) {
        _apiKey = apiKey;
        _calls.push_back({"init", apiKey, {}});
    }
    void SetUserProperties(const Value& properties) { _calls.push_back({"setUserProperties", {}, properties}); }
    void LogEvent(const std::string& eventName, const Value& eventProperties) {
        _calls.push_back({"logEvent", eventName, eventProperties});
    }

    const std::vector<Call>& Calls() const { return _calls; }
    const std::string& ApiKey() const { return _apiKey; }
    void ClearCalls() { _calls.clear(); }

private:
    std::vector<Call> _calls;
    std::string _apiKey;
};

}  // namespace quillfern::analytics
