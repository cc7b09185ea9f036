#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/di/inject.h"
#include "engine/loop/clock.h"
#include "engine/loop/main_loop.h"
#include "engine/scene/world.h"
#include "engine/storage/preferences.h"
#include "game/services/analytics_config.h"
#include "game/services/i_analytics_service.h"
#include "libs/analytics/amplitude_analytics_module.h"
#include "libs/analytics/analytics.h"
#include "libs/analytics/apps_flyer_analytics_module.h"
#include "libs/analytics/kestrel_analytics_module.h"
#include "libs/sdk/kestrel/kestrel.h"

namespace orvane_sdk {
class Orvane;
}

namespace game::services {

// Owns the analytics hub and its three modules (the collector, product analytics, attribution),
// sets them up once at start and holds back what the game tracks until then.
//
//   collecting (events kept in order) --Bootstrap done--> forwarding (the held events first)
//
// Bootstrap always ends in forwarding: a module that fails to start is logged and left out, so
// held events are never kept for ever.
class AnalyticsService final : public IAnalyticsService {
public:
    static constexpr double kAttributionTimeoutSeconds = 3;
    using Interfaces = engine::di::Interfaces<IAnalyticsService>;
    using Inject = engine::di::Inject<const AnalyticsConfig&, orvane_sdk::Orvane&, engine::storage::IPreferences&,
                                      engine::loop::IWallClock&, engine::scene::World&, engine::loop::MainLoop&>;
    AnalyticsService(const AnalyticsConfig& config, orvane_sdk::Orvane& sdk, engine::storage::IPreferences& preferences,
                     engine::loop::IWallClock& clock, engine::scene::World& world, engine::loop::MainLoop& loop);

    engine::tasks::Task<void> Bootstrap() override;
    void TrackEvent(const std::string& category, const std::string& action, Value parameters = nullptr,
                    Value options = nullptr) override;

    bool IsInitialized() const { return _isInitialized; }
    std::size_t DeferredCount() const { return _deferredEventsPull.size(); }
    quillfern::analytics::Analytics& Hub() { return _hub; }
    quillfern::analytics::AmplitudeClientStandIn& Amplitude() { return _amplitudeClient; }
    quillfern::analytics::AppsFlyerSdkStandIn& AppsFlyer() { return _appsFlyerSdk; }
    orvane_sdk::kestrel::Kestrel& Collector() { return _collector; }

private:
    struct DeferredCall {
        std::string category;
        std::string action;
        Value parameters;
        Value options;
    };
    void Forward(DeferredCall& call);

    const AnalyticsConfig& _config;
    AnalyticsKeys _keys;
    std::vector<DeferredCall> _deferredEventsPull;
    bool _isInitialized = false;
    quillfern::analytics::Analytics _hub;
    orvane_sdk::kestrel::Kestrel _collector;
    quillfern::analytics::AmplitudeClientStandIn _amplitudeClient;
    quillfern::analytics::AppsFlyerSdkStandIn _appsFlyerSdk;
    quillfern::analytics::KestrelAnalyticsModule _kestrelModule;
    quillfern::analytics::AmplitudeAnalyticsModule _amplitudeModule;
    quillfern::analytics::AppsFlyerAnalyticsModule _appsFlyerModule;
};

}  // namespace game::services
