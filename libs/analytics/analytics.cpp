/*
 * Sorts modules into role lists and fans calls out to them in registration order. Events go to the
 * event list and user properties to the property list. Session number and retention day are read
 * anew for each event, and the trackers of one event share the same parameter object. The lists
 * hold plain pointers, so a module has to outlive its use by the hub.
 */
#include "libs/analytics/analytics.h"

#include <algorithm>

namespace quillfern::analytics {

namespace {

template <class Role>
void Join(std::vector<Role*>& list, IAnalyticsModule& module) {
    // The cast yields null for a role the module does not have. The search keeps a repeated
    // registration from delivering every event twice.
    if (auto* role = dynamic_cast<Role*>(&module); role && std::find(list.begin(), list.end(), role) == list.end())
        list.push_back(role);
}

}  // namespace

void Analytics::RegisterAnalyticsModule(IAnalyticsModule& module) {
    Join(_userIdTrackers, module);
    Join(_userPropsTrackers, module);
    Join(_screensTrackers, module);
    Join(_eventsTrackers, module);
    Join(_notificationsTrackers, module);
    Join(_purchaseTrackers, module);
    Join(_productViewTrackers, module);
}

void Analytics::TrackEvent(const std::string& category, const std::string& action, Value* parameters,
                           const Value* options) {
    Value own = Value::object();
    Value& params = parameters ? *parameters : own;
    // A value of another kind is replaced, in the caller's object too, because setting a key on an
    // array or a string would throw.
    if (!params.is_object()) params = Value::object();
    params["session_number"] = std::to_string(_session.GetSessionNumber());
    params["retention_day"] = std::to_string(_session.GetRetentionDay());
    static const Value kNoOptions = Value::object();
    const Value& opts = options && options->is_object() ? *options : kNoOptions;
    // A module may register another while an event goes out: walk a copy of the list.
    const auto trackers = _eventsTrackers;
    for (IEventsTracker* tracker : trackers) tracker->TrackEvent(category, action, params, opts);
}

void Analytics::SetUserProperty(const std::string& name, const Value& value) {
    const auto trackers = _userPropsTrackers;
    for (IUserPropsTracker* tracker : trackers) tracker->SetUserProperty(name, value);
}

void Analytics::SetUserPropertiesBulk(const Value& properties) {
    if (!properties.is_object()) return;
    for (const auto& [name, value] : properties.items()) SetUserProperty(name, value);
}

}  // namespace quillfern::analytics
