#pragma once
#include <string>
#include <vector>

#include "libs/analytics/analytics_roles.h"
#include "libs/analytics/session.h"

namespace quillfern::analytics {

// The hub: fans every event and user property out to the modules registered for it, adding the
// session number and the retention day to every event. One object of the project-wide container
// rather than a static class; modules register themselves at the end of their own Initialize, and
// events tracked before any module is registered go nowhere.
class Analytics {
public:
    Analytics(engine::storage::IPreferences& preferences, const engine::loop::IWallClock& clock)
        : _session(preferences, clock) {}
    Analytics(const Analytics&) = delete;
    Analytics& operator=(const Analytics&) = delete;

    // Appends the module to the list of every role it declares (a module is listed once per role).
    void RegisterAnalyticsModule(IAnalyticsModule& module);
    // Starts the session (session_first on the first start, then session_started).
    void Initialize() { _session.Initialize(*this); }

    // `parameters`, when given, is the caller's own object: it comes back holding "session_number"
    // and "retention_day" (as decimal text). Absent parameters or options are empty objects.
    void TrackEvent(const std::string& category, const std::string& action, Value* parameters = nullptr,
                    const Value* options = nullptr);
    void SetUserProperty(const std::string& name, const Value& value);
    // SetUserProperty for each entry, in the object's order.
    void SetUserPropertiesBulk(const Value& properties);

    const Session& GetSession() const { return _session; }

    // The lists, in registration order.
    const std::vector<IUserIdTracker*>& UserIdTrackers() const { return _userIdTrackers; }
    const std::vector<IUserPropsTracker*>& UserPropsTrackers() const { return _userPropsTrackers; }
    const std::vector<IScreensTracker*>& ScreensTrackers() const { return _screensTrackers; }
    const std::vector<IEventsTracker*>& EventsTrackers() const { return _eventsTrackers; }
    const std::vector<INotificationsTracker*>& NotificationsTrackers() const { return _notificationsTrackers; }
    const std::vector<IPurchaseTracker*>& PurchaseTrackers() const { return _purchaseTrackers; }
    const std::vector<IProductViewTracker*>& ProductViewTrackers() const { return _productViewTrackers; }

private:
    std::vector<IUserIdTracker*> _userIdTrackers;
    std::vector<IUserPropsTracker*> _userPropsTrackers;
    std::vector<IScreensTracker*> _screensTrackers;
    std::vector<IEventsTracker*> _eventsTrackers;
    std::vector<INotificationsTracker*> _notificationsTrackers;
    std::vector<IPurchaseTracker*> _purchaseTrackers;
    std::vector<IProductViewTracker*> _productViewTrackers;
    Session _session;
};

}  // namespace quillfern::analytics
