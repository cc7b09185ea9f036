#pragma once
#include <string>

#include "engine/scene/world.h"
#include "engine/storage/preferences.h"
#include "engine/tasks/scheduler.h"
#include "libs/analytics/analytics.h"
#include "libs/analytics/apps_flyer_sdk_stand_in.h"

namespace quillfern::analytics {

class AppsFlyerAttributionHandler;

// The attribution adapter: every event goes out with its values as text; screens as "navigate";
// the install attribution becomes the af_* user properties of the other modules.
class AppsFlyerAnalyticsModule final : public IUserIdTracker,
                                       public IScreensTracker,
                                       public IEventsTracker,
                                       public IPurchaseTracker,
                                       public IProductViewTracker {
public:
    AppsFlyerAnalyticsModule(Analytics& hub, AppsFlyerSdkStandIn& sdk, engine::scene::World& world,
                             engine::storage::IPreferences& preferences, engine::tasks::Scheduler& scheduler)
        : _hub(hub), _sdk(sdk), _world(world), _preferences(preferences), _scheduler(scheduler) {}

    // Puts the attribution handler on the kept-alive "AppsFlyerObject" (made when missing), then
    // initialises and starts the SDK; registers with the hub.
    void Initialize(const std::string& appId, const std::string& devKey);
    void TrackEvent(const std::string& category, const std::string& action, const Value& parameters,
                    const Value& options) override;
    void SetUserId(const std::string& userId) { _sdk.SetCustomerUserId(userId); }
    void TrackScreenView(const std::string& screenName);
    void TrackPurchaseEvent() {}
    void TrackViewProductEvent() {}
    // Waits for the attribution (at most `timeoutSeconds` of game time), logs it and sets the
    // af_* user properties through the hub.
    engine::tasks::Task<void> FillAttribution(double timeoutSeconds);

    // The text an event value is sent as: strings as they are, null as "", the rest as JSON.
    static std::string TextForm(const Value& value);

private:
    Analytics& _hub;
    AppsFlyerSdkStandIn& _sdk;
    engine::scene::World& _world;
    engine::storage::IPreferences& _preferences;
    engine::tasks::Scheduler& _scheduler;
    AppsFlyerAttributionHandler* _afAttributionHandler = nullptr;
};

}  // namespace quillfern::analytics
