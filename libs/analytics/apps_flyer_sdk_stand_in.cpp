/*
 * Records each call and plays a scripted answer after the start. StartSdk launches a task that
 * waits the scripted number of frames, finds the handler by its object's name and calls success or
 * failure on it. The task works on its own copy of the script, so SetScript has to come before
 * StartSdk to affect that answer.
 */
#include "libs/analytics/apps_flyer_sdk_stand_in.h"

#include "engine/scene/scene_object.h"
#include "libs/analytics/apps_flyer_attribution_handler.h"

namespace quillfern::analytics {

void AppsFlyerSdkStandIn::InitSdk(const std::string& devKey, const std::string& appId) {
    Add({"initSDK", devKey, appId, {}});
}

void AppsFlyerSdkStandIn::StartSdk() {
    Add({"startSDK", {}, {}, {}});
    // With None no callback comes, which leaves GetAttribution to run into its timeout.
    if (_script.answer != Answer::None) _tasks.Run(Answer(_script));
}

void AppsFlyerSdkStandIn::SendEvent(const std::string& eventName, std::map<std::string, std::string> eventValues) {
    Add({"sendEvent", eventName, {}, std::move(eventValues)});
}

void AppsFlyerSdkStandIn::SetCustomerUserId(const std::string& userId) {
    Add({"setCustomerUserId", userId, {}, {}});
}

void AppsFlyerSdkStandIn::Add(Call call) {
    if (_calls.size() == kKeptCalls) _calls.pop_front();
    _calls.push_back(std::move(call));
}

engine::tasks::Task<void> AppsFlyerSdkStandIn::Answer(Script script) {
    // The lookup follows the wait, so the object only has to exist when the answer is due.
    for (int i = 0; i < script.frames; ++i) co_await _scheduler.NextFrame();
    // The SDK messages the object by name, wherever it lives; nobody listening is no error.
    engine::scene::SceneObject* object = _world.PersistentScene().Find(kCallbackObjectName);
    if (!object) object = _world.ActiveScene().Find(kCallbackObjectName);
    if (!object) co_return;
    auto* handler = object->GetComponent<AppsFlyerAttributionHandler>();
    if (!handler) co_return;
    if (script.answer == Answer::Success)
        handler->OnConversionDataSuccess(script.conversionData);
    else
        handler->OnConversionDataFail(script.error);
}

}  // namespace quillfern::analytics
