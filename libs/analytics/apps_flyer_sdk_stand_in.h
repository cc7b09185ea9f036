#pragma once
#include <cstddef>
#include <deque>
#include <map>
#include <string>

#include "engine/scene/world.h"
#include "engine/tasks/scheduler.h"
#include "libs/analytics/analytics_roles.h"

namespace quillfern::analytics {

// The desktop stand-in for the attribution SDK. It sends nothing and records every call. Like the
// real SDK, it answers the conversion request through the handler on the scene object named
// "AppsFlyerObject", a number of frames after start: by default the answer is a failure one
// frame after start (there is no attribution on the desktop). Tests script other answers. Only
// the last kKeptCalls calls are kept, so a long run does not hold every event it sent.
class AppsFlyerSdkStandIn {
public:
    static constexpr std::size_t kKeptCalls = 1000;
    static constexpr const char* kCallbackObjectName = "AppsFlyerObject";

    enum class Answer { Failure, Success, None };
    struct Script {
        Answer answer = Answer::Failure;
        std::string error = "no attribution on this platform";
        std::string conversionData = "{}";  // JSON text, for Success
        int frames = 1;
        std::string appsFlyerId;  // what GetAppsFlyerId answers
    };
    struct Call {
        std::string method;  // "initSDK", "startSDK", "sendEvent", "setCustomerUserId"
        std::string name;    // the dev key, the event name, the user id
        std::string appId;   // initSDK only
        std::map<std::string, std::string> values;  // sendEvent only
    };

    AppsFlyerSdkStandIn(engine::scene::World& world, engine::tasks::Scheduler& scheduler)
        : _world(world), _scheduler(scheduler) {}

    void SetScript(Script script) { _script = std::move(script); }

    void InitSdk(const std::string& devKey, const std::string& appId);
    void StartSdk();
    void SendEvent(const std::string& eventName, std::map<std::string, std::string> eventValues);
    void SetCustomerUserId(const std::string& userId);
    std::string GetAppsFlyerId() const { return _script.appsFlyerId; }

    const std::deque<Call>& Calls() const { return _calls; }

private:
    engine::tasks::Task<void> Answer(Script script);
    void Add(Call call);

    engine::scene::World& _world;
    engine::tasks::Scheduler& _scheduler;
    Script _script;
    std::deque<Call> _calls;
    engine::tasks::TaskScope _tasks;  // last: a pending answer goes before what it uses
};

}  // namespace quillfern::analytics
