/*
 * Lets tests run the shell's asynchronous flows without real scenes, platform, config, analytics
 * or ads. The fakes in a test can share one CallLog, so its entries show the order of calls across
 * services. A logged call is written at once, before its task is returned, while the work behind
 * some tasks waits for frames of the MainLoop, so a test must step the loop for those to finish.
 * The fakes hold the loop and the log by reference, and both must outlive them and their pending
 * tasks.
 */
#pragma once
#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/loop/main_loop.h"
#include "engine/tasks/task.h"
#include "game/services/i_ads_service.h"
#include "game/services/i_analytics_service.h"
#include "game/services/i_remote_config_service.h"
#include "game/shell/i_app_state_service.h"
#include "game/shell/i_scene_service.h"

// Fakes of the services the shell's flows await, each logging its calls with the game time.
namespace shell_test {

// Entries at the same index of calls and times belong together, so append through Add, which
// pushes to both. Pushing to one vector alone would pair later calls with the wrong times.
struct CallLog {
    std::vector<std::string> calls;
    std::vector<double> times;
    void Add(const engine::loop::MainLoop& loop, std::string call) {
        calls.push_back(std::move(call));
        times.push_back(loop.Time().time);
    }
    // Matches the whole text and gives the time of the first such entry, so a repeated call's
    // later times are not found here. A call that was never logged gives -1, which compares as
    // earlier than a time of 0 or more, so check for it before comparing order.
    double TimeOf(const std::string& call) const {
        for (std::size_t i = 0; i < calls.size(); ++i)
            if (calls[i] == call) return times[i];
        return -1;
    }
};

// Waits by awaiting NextFrame once per count. A count of zero or less awaits nothing, so the task
// then finishes without needing a frame.
inline engine::tasks::Task<void> Frames(engine::loop::MainLoop& loop, int frames) {
    for (int i = 0; i < frames; ++i) co_await loop.Tasks().NextFrame();
}

class FakeSceneService final : public game::shell::ISceneService {
public:
    FakeSceneService(engine::loop::MainLoop& loop, CallLog& log) : _loop(loop), _log(log) {}

    game::shell::AvailableScenes GetActiveScene() const override { return _active; }
    // Logs here and not inside the coroutine, so the entry carries the time of the call. The mode
    // changes only the logged text: an additive load also replaces the active scene. The extra
    // bindings are ignored.
    engine::tasks::Task<void> LoadScene(game::shell::AvailableScenes scene, LoadSceneMode mode,
                                        std::function<void()> onComplete, ExtraBindings) override {
        _log.Add(_loop, std::string("load ") + std::string(game::shell::SceneName(scene)) +
                            (mode == LoadSceneMode::Additive ? " additive" : " single"));
        return Load(scene, std::move(onComplete));
    }
    // Finishes at once without a log entry, without calling the callback and without changing the
    // active scene.
    engine::tasks::Task<void> UnloadScene(game::shell::AvailableScenes, std::function<void()>) override {
        return engine::tasks::CompletedTask();
    }

    int loadFrames = 2;
    // Read only after the frames of a load have passed, so setting it during a pending load still
    // makes that load fail.
    bool failLoads = false;

private:
    // The parameters are taken by value because they must live in the coroutine across the frame
    // waits. A failing load throws before any state changes: the active scene stays, no "loaded"
    // entry appears and the callback is not called. On success the scene is already active and
    // logged when the callback runs.
    engine::tasks::Task<void> Load(game::shell::AvailableScenes scene, std::function<void()> onComplete) {
        co_await Frames(_loop, loadFrames);
        if (failLoads) throw std::runtime_error("scene file is broken");
        _active = scene;
        _log.Add(_loop, std::string("loaded ") + std::string(game::shell::SceneName(scene)));
        if (onComplete) onComplete();
    }
    engine::loop::MainLoop& _loop;
    CallLog& _log;
    game::shell::AvailableScenes _active = game::shell::AvailableScenes::Bootstrap;
};

class FakeAppStateService final : public game::shell::IAppStateService {
public:
    FakeAppStateService(engine::loop::MainLoop& loop, CallLog& log) : _loop(loop), _log(log) {}
    bool HasFocus() const override { return true; }
    bool HasNetworkConnection() const override { return false; }
    engine::tasks::Task<void> Bootstrap() override {
        _log.Add(_loop, "app state");
        return Run();
    }
    // Answers at once and ignores its argument, in agreement with HasNetworkConnection.
    engine::tasks::Task<bool> TestNetworkConnection(int) override { return engine::tasks::FromResult(false); }

    bool fail = false;

private:
    // The failure comes out of the task a frame after the "app state" entry, so the caller meets
    // it when awaiting, not when calling Bootstrap.
    engine::tasks::Task<void> Run() {
        co_await Frames(_loop, 1);
        if (fail) throw std::runtime_error("no platform");
    }
    engine::loop::MainLoop& _loop;
    CallLog& _log;
};

// A remote config whose Bootstrap finishes, throws, or never finishes.
class FakeRemoteConfigService final : public game::services::IRemoteConfigService {
public:
    enum class Mode { Finish, Throw, Hang };
    FakeRemoteConfigService(engine::loop::MainLoop& loop, CallLog& log) : _loop(loop), _log(log) {}
    engine::tasks::Task<void> Bootstrap() override {
        _log.Add(_loop, "remote config");
        return Run();
    }
    // Gives the same zero variant for whatever key is asked.
    orvane_sdk::ParameterVariant GetValue(std::string_view) const override { return orvane_sdk::ParameterVariant(0); }

    Mode mode = Mode::Finish;

private:
    engine::tasks::Task<void> Run() {
        co_await Frames(_loop, 1);
        if (mode == Mode::Throw) throw std::runtime_error("remote config exploded");
        // The predicate is never true, so the task stays pending however many frames run. This
        // lets a test check that start-up gets on without the remote config.
        if (mode == Mode::Hang) {
            auto never = [] { return false; };
            co_await _loop.Tasks().WaitUntil(never);
        }
    }
    engine::loop::MainLoop& _loop;
    CallLog& _log;
};

// Analytics that is ready at once and tracks nothing.
class FakeAnalyticsService final : public game::services::IAnalyticsService {
public:
    FakeAnalyticsService(engine::loop::MainLoop& loop, CallLog& log) : _loop(loop), _log(log) {}
    engine::tasks::Task<void> Bootstrap() override {
        _log.Add(_loop, "analytics");
        // The task is already complete, so awaiting it needs no frame, unlike the fakes that go
        // through Run.
        return engine::tasks::CompletedTask();
    }
    void TrackEvent(const std::string&, const std::string&, Value, Value) override {}

private:
    engine::loop::MainLoop& _loop;
    CallLog& _log;
};

// Ads that are initialised at once and never have an ad to show.
class FakeAdsService final : public game::services::IAdsService {
public:
    FakeAdsService(engine::loop::MainLoop& loop, CallLog& log) : _loop(loop), _log(log) {}
    bool IsAdsEnabled() const override { return _isAdsEnabled; }
    bool IsInterstitialAvailable() const override { return false; }
    bool IsRewardedAvailable() const override { return false; }
    engine::tasks::Task<void> Bootstrap() override {
        _log.Add(_loop, "ads");
        return engine::tasks::CompletedTask();
    }
    engine::tasks::Task<bool> TryShowInterstitial() override { return engine::tasks::FromResult(false); }
    engine::tasks::Task<bool> TryShowRewarded() override { return engine::tasks::FromResult(false); }
    // Changes only what IsAdsEnabled reports; both kinds of ad stay unavailable either way.
    void SetAdsEnabled(bool state) override { _isAdsEnabled = state; }

private:
    engine::loop::MainLoop& _loop;
    CallLog& _log;
    bool _isAdsEnabled = true;
};

}  // namespace shell_test
