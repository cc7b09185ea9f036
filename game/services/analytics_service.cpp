/*
 * Starts the analytics modules and their hub, and queues tracked events until that is done.
 * Bootstrap runs each start step in isolation, waits for attribution, then switches to forwarding
 * and empties the queue in order. TrackEvent picks between queue and hub by the _isInitialized
 * flag alone.
 */
#include "game/services/analytics_service.h"

#include <exception>

#include "engine/log/log.h"
#include "game/services/log_texts.h"

namespace game::services {

namespace {
// Rethrowing is how the message is got out of an exception_ptr. The pointer must not be null,
// which holds for both callers because they pass a caught exception.
std::string Describe(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}
}  // namespace

// Members are built in the order the header declares them, so the hub, collector and clients must
// stay declared before the modules that are given references to them.
AnalyticsService::AnalyticsService(const AnalyticsConfig& config, orvane_sdk::Orvane& sdk,
                                   engine::storage::IPreferences& preferences, engine::loop::IWallClock& clock,
                                   engine::scene::World& world, engine::loop::MainLoop& loop)
    : _config(config),
      _hub(preferences, clock),
      _collector(sdk),
      _appsFlyerSdk(world, loop.Tasks()),
      _kestrelModule(_hub, _collector),
      _amplitudeModule(_hub, _amplitudeClient),
      _appsFlyerModule(_hub, _appsFlyerSdk, world, preferences, loop.Tasks()) {}

engine::tasks::Task<void> AnalyticsService::Bootstrap() {
    _keys = _config.AndroidAnalyticsKeys();
    const auto step = [](const char* name, auto&& run) {
        try {
            run();
        } catch (...) {
            engine::log::Error(log_texts::kAnalyticsStepFailed, name, Describe(std::current_exception()));
        }
    };
    step("the event collector", [&] { _kestrelModule.Initialize(); });
    step("product analytics", [&] { _amplitudeModule.Initialize(_keys.amplitudeApiKey); });
    step("attribution", [&] { _appsFlyerModule.Initialize(_keys.appsFlyerAppId, _keys.appsFlyerDevKey); });
    step("the session", [&] { _hub.Initialize(); });
    // This wait needs its own try block: step takes plain lambdas, and a co_await cannot suspend
    // Bootstrap from inside one. Events tracked during the wait are still queued.
    std::exception_ptr attributionFailure;
    try {
        co_await _appsFlyerModule.FillAttribution(kAttributionTimeoutSeconds);
    } catch (...) {
        attributionFailure = std::current_exception();
    }
    if (attributionFailure)
        engine::log::Error(log_texts::kAnalyticsStepFailed, "the attribution", Describe(attributionFailure));
    _isInitialized = true;
    // Forwarding may track more (a module reacting); those go straight through now.
    std::vector<DeferredCall> deferred = std::move(_deferredEventsPull);
    // A moved-from vector has unspecified contents, so clearing it makes DeferredCount report 0.
    _deferredEventsPull.clear();
    for (auto& call : deferred) Forward(call);
}

// Anything but an object, including the default null, is replaced by an empty object in the call
// itself. The hub gets pointers into the call, so it must outlive TrackEvent.
void AnalyticsService::Forward(DeferredCall& call) {
    if (!call.parameters.is_object()) call.parameters = Value::object();
    if (!call.options.is_object()) call.options = Value::object();
    _hub.TrackEvent(call.category, call.action, &call.parameters, &call.options);
}

void AnalyticsService::TrackEvent(const std::string& category, const std::string& action, Value parameters,
                                  Value options) {
    DeferredCall call{category, action, std::move(parameters), std::move(options)};
    if (_isInitialized) {
        Forward(call);
        return;
    }
    // Kept as copies: the caller's map may be gone by the time the hub is up.
    _deferredEventsPull.push_back(std::move(call));
}

}  // namespace game::services
