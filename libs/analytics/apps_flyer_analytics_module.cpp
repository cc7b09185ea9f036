/*
 * Sends hub events to the attribution SDK as text and carries the install attribution back to the
 * hub as user properties. Initialize prepares the scene object that receives the SDK's answer,
 * starts the SDK and joins the hub. FillAttribution waits on the handler set up there, so it
 * belongs after Initialize; without a handler it goes on with the timeout status.
 */
#include "libs/analytics/apps_flyer_analytics_module.h"

#include "engine/log/log.h"
#include "engine/scene/scene_object.h"
#include "libs/analytics/apps_flyer_attribution_handler.h"
#include "libs/analytics/log_texts.h"

namespace quillfern::analytics {

void AppsFlyerAnalyticsModule::Initialize(const std::string& appId, const std::string& devKey) {
    const char* name = AppsFlyerSdkStandIn::kCallbackObjectName;
    engine::scene::SceneObject* object = _world.PersistentScene().Find(name);
    if (!object) object = _world.ActiveScene().Find(name);
    if (!object) object = &_world.CreateObject(name);
    // Only a root object is moved; one with a parent stays where it is.
    if (object->Transform().Parent() == nullptr) _world.DontDestroyOnLoad(*object);
    _afAttributionHandler = object->GetComponent<AppsFlyerAttributionHandler>();
    // The handler must be in place before StartSdk, since the answer is delivered by finding this
    // object and its component.
    if (!_afAttributionHandler)
        _afAttributionHandler = &object->AddComponent<AppsFlyerAttributionHandler>(_preferences, _scheduler);
    _sdk.InitSdk(devKey, appId);
    _sdk.StartSdk();
    _hub.RegisterAnalyticsModule(*this);
}

std::string AppsFlyerAnalyticsModule::TextForm(const Value& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return {};
    // Invalid UTF-8 is replaced, where a plain dump would throw. The number 5 becomes "5" and true
    // becomes "true".
    return value.dump(-1, ' ', false, Value::error_handler_t::replace);
}

void AppsFlyerAnalyticsModule::TrackEvent(const std::string& category, const std::string& action,
                                          const Value& parameters, const Value&) {
    // The map sorts by key, so the order in which the parameters were set is lost.
    std::map<std::string, std::string> values;
    if (parameters.is_object())
        for (const auto& [key, value] : parameters.items()) values[key] = TextForm(value);
    _sdk.SendEvent(category + "_" + action, std::move(values));
}

void AppsFlyerAnalyticsModule::TrackScreenView(const std::string& screenName) {
    _sdk.SendEvent("navigate", {{"screenName", screenName}});
}

engine::tasks::Task<void> AppsFlyerAnalyticsModule::FillAttribution(double timeoutSeconds) {
    Value attribution = Value{{"af_status", "NotFetchedByTimeout"}};
    if (_afAttributionHandler) attribution = co_await _afAttributionHandler->GetAttribution(timeoutSeconds);
    engine::log::Info(log_texts::kAttribution, attribution.dump(-1, ' ', false, Value::error_handler_t::replace));
    Value properties = Value::object();
    const std::pair<const char*, const char*> sources[] = {
        {"af_status", "af_status"}, {"af_media_source", "media_source"}, {"af_campaign", "campaign"},
        {"af_campaign_id", "campaign_id"}};
    for (const auto& [property, source] : sources) {
        // A key missing from the attribution leaves its property unset instead of null; after a
        // timeout with no answer only af_status is set.
        const auto found = attribution.find(source);
        if (found != attribution.end()) properties[property] = *found;
    }
    _hub.SetUserPropertiesBulk(properties);
}

}  // namespace quillfern::analytics
