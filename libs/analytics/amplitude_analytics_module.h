#pragma once
#include <string>

#include "libs/analytics/amplitude_client_stand_in.h"
#include "libs/analytics/analytics.h"

namespace quillfern::analytics {

// The product-analytics adapter. Events whose options hold "optional": true are not sent here.
class AmplitudeAnalyticsModule final : public IUserIdTracker,
                                       public IUserPropsTracker,
                                       public IEventsTracker,
                                       public IPurchaseTracker {
public:
    AmplitudeAnalyticsModule(Analytics& hub, AmplitudeClientStandIn& client) : _hub(hub), _instance(client) {}

    // Session events on, the advertising id as device id, then init; registers with the hub.
    void Initialize(const std::string& apiKey);
    void SetUserProperty(const std::string& name, const Value& value) override;
    void TrackEvent(const std::string& category, const std::string& action, const Value& parameters,
                    const Value& options) override;

private:
    Analytics& _hub;
    AmplitudeClientStandIn& _instance;
};

}  // namespace quillfern::analytics
