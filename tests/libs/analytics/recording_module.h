#pragma once
#include <string>
#include <vector>

#include "libs/analytics/analytics_roles.h"

namespace quillfern::analytics::testing {

// A module that keeps what reached it: events as "category_action" with their parameters, and
// user properties in order.
class RecordingModule : public IEventsTracker, public IUserPropsTracker {
public:
    struct Event {
        std::string name;
        Value parameters;
        Value options;
    };
    void TrackEvent(const std::string& category, const std::string& action, const Value& parameters,
                    const Value& options) override {
        events.push_back({category + "_" + action, parameters, options});
    }
    void SetUserProperty(const std::string& name, const Value& value) override {
        properties.emplace_back(name, value);
    }
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const auto& e : events) names.push_back(e.name);
        return names;
    }
    std::vector<Event> events;
    std::vector<std::pair<std::string, Value>> properties;
};

}  // namespace quillfern::analytics::testing
