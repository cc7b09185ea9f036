#pragma once
#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "engine/storage/preferences.h"
#include "engine/tasks/scheduler.h"
#include "libs/analytics/analytics_roles.h"

namespace quillfern::analytics {

// Receives the attribution SDK's conversion callbacks on its kept-alive scene object and holds
// the install attribution: the SDK's answer, else the cached one of an earlier start, else
// { "af_status": "NotFetchedByTimeout" }.
//
//   not fetched --success--> fetched (answer kept and cached)
//   not fetched --failure--> fetched (the cache, if any)
//   a callback after GetAttribution gave up still updates the cache for the next start
class AppsFlyerAttributionHandler final : public engine::scene::Component {
public:
    // Stored without the hub's prefix.
    static constexpr std::string_view kAttributionCache = "AF_ATTRIBUTION_CACHE";

    AppsFlyerAttributionHandler(engine::storage::IPreferences& preferences, engine::tasks::Scheduler& scheduler);

    // The SDK's callbacks.
    void OnConversionDataSuccess(const std::string& json) { Succeeded(json); }
    void OnAppOpenAttribution(const std::string& json) { Succeeded(json); }
    void OnConversionDataFail(const std::string& error) { Failed(error); }
    void OnAppOpenAttributionFailure(const std::string& error) { Failed(error); }

    // Polls every 100 ms until a callback came or `timeoutSeconds` of game time have passed, then
    // yields the attribution as it is.
    engine::tasks::Task<Value> GetAttribution(double timeoutSeconds);

    bool Fetched() const { return _fetched; }
    const Value& Attribution() const { return _attribution; }

private:
    void Succeeded(const std::string& json);
    void Failed(const std::string& error);

    engine::storage::IPreferences& _preferences;
    engine::tasks::Scheduler& _scheduler;
    bool _fetched = false;
    Value _attribution;
};

}  // namespace quillfern::analytics
