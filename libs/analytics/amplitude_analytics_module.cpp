/*
 * Forwards hub events and user properties to the client, joining category and action with an
 * underscore into one event name.
 */
#include "libs/analytics/amplitude_analytics_module.h"

namespace quillfern::analytics {

void AmplitudeAnalyticsModule::Initialize(const std::string& apiKey) {
    _instance.TrackSessionEvents(true);
    _instance.UseAdvertisingIdForDeviceId();
    _instance.Init(apiKey);
    // Registering last means the hub delivers nothing here before Init has been called.
    _hub.RegisterAnalyticsModule(*this);
}

void AmplitudeAnalyticsModule::SetUserProperty(const std::string& name, const Value& value) {
    Value properties = Value::object();
    properties[name] = value;
    _instance.SetUserProperties(properties);
}

void AmplitudeAnalyticsModule::TrackEvent(const std::string& category, const std::string& action,
                                          const Value& parameters, const Value& options) {
    if (options.is_object()) {
        const auto optional = options.find("optional");
        // Only a boolean true drops the event; the text "true" or the number 1 does not.
        if (optional != options.end() && optional->is_boolean() && optional->get<bool>()) return;
    }
    _instance.LogEvent(category + "_" + action, parameters);
}

}  // namespace quillfern::analytics
