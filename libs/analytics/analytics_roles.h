#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace quillfern::analytics {

// Event parameters, options and user-property values: any JSON value, objects keeping the order
// in which their keys were set.
using Value = nlohmann::ordered_json;

// What every analytics module is; the roles below say which of the hub's lists it joins.
class IAnalyticsModule {
public:
    virtual ~IAnalyticsModule() = default;
};

// Only these two roles carry calls the hub makes.
class IEventsTracker : public virtual IAnalyticsModule {
public:
    // `parameters` and `options` are JSON objects.
    virtual void TrackEvent(const std::string& category, const std::string& action, const Value& parameters,
                            const Value& options) = 0;
};
class IUserPropsTracker : public virtual IAnalyticsModule {
public:
    virtual void SetUserProperty(const std::string& name, const Value& value) = 0;
};

// Role markers: a module declares them and the hub lists it; nothing is called through them.
class IUserIdTracker : public virtual IAnalyticsModule {};
class IScreensTracker : public virtual IAnalyticsModule {};
class INotificationsTracker : public virtual IAnalyticsModule {};
class IPurchaseTracker : public virtual IAnalyticsModule {};
class IProductViewTracker : public virtual IAnalyticsModule {};

}  // namespace quillfern::analytics
