/*
 * Replaces analytics in the ads tests with a list of events in the order they were tracked, so a
 * test can compare names and parameters directly.
 */
#pragma once
#include <string>
#include <vector>

#include "game/services/i_analytics_service.h"

namespace game::services::testing {

// Keeps every event tracked through it, as "category_action" with its parameters.
class RecordingAnalyticsService final : public IAnalyticsService {
public:
    struct Event {
        std::string name;
        Value parameters;
    };
    engine::tasks::Task<void> Bootstrap() override { return engine::tasks::CompletedTask(); }
    void TrackEvent(const std::string& category, const std::string& action, Value parameters, Value) override {
        // Null parameters become an empty object, so a test can index or compare them alike. The
        // underscore is added even for an empty action, and the fourth argument is dropped.
        events.push_back({category + "_" + action, parameters.is_null() ? Value::object() : parameters});
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : events) names.push_back(e.name);
        return names;
    }
    std::vector<Event> events;
};

}  // namespace game::services::testing
