#pragma once
#include <string>

#include "libs/analytics/analytics.h"
#include "libs/sdk/kestrel/kestrel.h"

namespace quillfern::analytics {

// The adapter to the SDK's own event collector: every event as category_action with its
// parameters (options are not used), every user property.
class KestrelAnalyticsModule final : public IUserIdTracker,
                                     public IUserPropsTracker,
                                     public IScreensTracker,
                                     public IEventsTracker,
                                     public IPurchaseTracker {
public:
    KestrelAnalyticsModule(Analytics& hub, orvane_sdk::kestrel::Kestrel& collector) : _hub(hub), _collector(collector) {}

    // Starts the collector, then registers with the hub.
    void Initialize() {
        _collector.Initialize();
        _hub.RegisterAnalyticsModule(*this);
    }
    void SetUserProperty(const std::string& name, const Value& value) override { _collector.SetUserProperty(name, value); }
    void TrackEvent(const std::string& category, const std::string& action, const Value& parameters,
                    const Value&) override {
        _collector.TrackEvent(category + "_" + action, parameters);
    }

private:
    Analytics& _hub;
    orvane_sdk::kestrel::Kestrel& _collector;
};

}  // namespace quillfern::analytics
