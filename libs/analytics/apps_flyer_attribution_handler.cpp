/*
 * Turns the SDK's callbacks into one attribution value. A readable answer replaces both the value
 * and the stored cache; a failure or an unreadable answer falls back on the cache. Both paths
 * raise _fetched at the end, which is what stops the polling in GetAttribution.
 */
#include "libs/analytics/apps_flyer_attribution_handler.h"

#include <chrono>

#include "engine/log/log.h"
#include "engine/storage/stored_values.h"
#include "libs/analytics/log_texts.h"

namespace quillfern::analytics {

AppsFlyerAttributionHandler::AppsFlyerAttributionHandler(engine::storage::IPreferences& preferences,
                                                         engine::tasks::Scheduler& scheduler)
    : _preferences(preferences), _scheduler(scheduler), _attribution({{"af_status", "NotFetchedByTimeout"}}) {}

void AppsFlyerAttributionHandler::Succeeded(const std::string& json) {
    // With exceptions off, bad JSON comes back as a discarded value instead of throwing. Valid
    // JSON that is not an object, such as an array, is refused as well.
    Value parsed = Value::parse(json, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        // An answer we cannot read is no attribution: treat it as a failed fetch.
        engine::log::Error(log_texts::kAttributionUnreadable, json.substr(0, 200));
        Failed("unreadable answer");
        return;
    }
    _attribution = std::move(parsed);
    _preferences.SetString(kAttributionCache, _attribution.dump());
    _fetched = true;
}

void AppsFlyerAttributionHandler::Failed(const std::string& error) {
    engine::log::Warning(log_texts::kAttributionNotFetched, error);
    if (_preferences.HasKey(kAttributionCache)) {
        const std::string text = engine::storage::ReadStoredText(_preferences, kAttributionCache);
        Value cached = Value::parse(text, nullptr, false);
        // A cache that does not hold an object leaves _attribution as it was.
        if (!cached.is_discarded() && cached.is_object())
            _attribution = std::move(cached);
        else
            engine::storage::KeepUnreadable(_preferences, kAttributionCache, "not a JSON object");
    }
    // A failure counts as fetched too, so a waiting caller stops at its next check instead of
    // running to the timeout.
    _fetched = true;
}

engine::tasks::Task<Value> AppsFlyerAttributionHandler::GetAttribution(double timeoutSeconds) {
    const double start = _scheduler.GameTime();
    double elapsed = 0;
    // An answer that came before the call skips the loop and is returned without a delay.
    while (!_fetched && elapsed <= timeoutSeconds) {
        elapsed = _scheduler.GameTime() - start;
        co_await _scheduler.Delay(std::chrono::milliseconds(100));
    }
    co_return _attribution;
}

}  // namespace quillfern::analytics
