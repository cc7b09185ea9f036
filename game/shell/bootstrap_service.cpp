/*
 * Drives start-up as one coroutine chain: Initialize hands Run to the task scope, Run awaits
 * Sequence, and Sequence awaits the steps one after another. Errors take two paths. A step passed
 * through AwaitFallibleStep has its exception stored in a shared StepState and logged, while an
 * exception from a step awaited directly leaves Sequence and reaches Run, which records it in the
 * startup status and rethrows. The splash delay is a separate task that Sequence holds and awaits
 * on both paths, so it has ended before Sequence does.
 */
#include "game/shell/bootstrap_service.h"

#include <chrono>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/log/log.h"
#include "engine/scene/scene_object.h"
#include "game/shell/log_texts.h"
#include "game/shell/privacy_notice_screen.h"
#include "game/shell/signals/app_bootstrapped_signal.h"

namespace game::shell {

// The analytics keys and request timeout are read once, here. The other arguments are kept as
// references and must outlive the service.
BootstrapService::BootstrapService(ISceneService& sceneService, IAppSessionService& appSessionService,
                                   IAppStateService& appStateService,
                                   services::IRemoteConfigService& remoteConfigService,
                                   services::IAnalyticsService& analyticsService, services::IAdsService& adsService,
                                   const services::AnalyticsConfig& analyticsConfig,
                                   engine::signals::SignalBus& signalBus,
                                   const PrivacyNoticeConfig& privacyNoticeConfig, orvane_sdk::Orvane& orvane,
                                   engine::loop::MainLoop& loop, engine::assets::AssetSystem& assets,
                                   engine::di::Container& container, StartupStatus& startupStatus)
    : _sceneService(sceneService),
      _appSessionService(appSessionService),
      _appStateService(appStateService),
      _remoteConfigService(remoteConfigService),
      _analyticsService(analyticsService),
      _adsService(adsService),
      _analyticsKeys(analyticsConfig.AndroidAnalyticsKeys()),
      _requestTimeoutSeconds(analyticsConfig.Addresses().requestTimeoutSeconds),
      _signalBus(signalBus),
      _privacyNoticeConfig(privacyNoticeConfig),
      _orvane(orvane),
      _loop(loop),
      _assets(assets),
      _container(container),
      _startupStatus(startupStatus) {}

// Returns without waiting for start-up to finish; the scope owns the running coroutine.
void BootstrapService::Initialize() { _tasks.Run(Run()); }

engine::tasks::Task<void> BootstrapService::Run() {
    std::exception_ptr failure;
    try {
        co_await Sequence();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // Recorded before the rethrow, which leaves the coroutine.
        _startupStatus.Fail("Bootstrap", failure);
        std::rethrow_exception(failure);  // logged by the task scope as an unhandled error
    }
}

engine::tasks::Task<void> BootstrapService::Sequence() {
    // Touches already drive the pointer events on desktop; only the frame rate is ours to set.
    _loop.SetTargetFrameRate(TARGET_FRAME_RATE);
    // Must come before ShowPrivacyNotice, which asks this service for the session number.
    _appSessionService.Bootstrap();
    // Kept in a local instead of awaited, so the steps below need not wait for the delay.
    engine::tasks::Task<void> videoTask = VideoTask(_videoCancel.Token());

    std::exception_ptr failure;
    try {
        co_await _appStateService.Bootstrap();
        co_await AwaitFallibleStep("SDK", BootstrapOrvane(), StepTimeLimit());
        // Analytics and ads never hold the game back: a failure or an overrun is logged and start-up
        // goes on (a late step keeps running; the ad SDK starts loading whenever it comes up).
        co_await AwaitFallibleStep("Analytics", _analyticsService.Bootstrap(), StepTimeLimit());
        co_await AwaitFallibleStep("Remote config", _remoteConfigService.Bootstrap(), StepTimeLimit());
        co_await AwaitFallibleStep("Ads", _adsService.Bootstrap(), ADS_WAIT_LIMIT);
        co_await ShowPrivacyNotice();
        co_await _sceneService.LoadScene(AvailableScenes::Main, ISceneService::LoadSceneMode::Single);
    } catch (...) {
        failure = std::current_exception();
    }
    // Handled outside the catch block because C++ does not allow co_await inside a handler.
    if (failure) {
        // The splash minimum is ended, not dropped half-way.
        _videoCancel.Cancel();
        // The cancellation exception is swallowed so that the step's own failure is the one
        // rethrown.
        try {
            co_await videoTask;
        } catch (const engine::tasks::OperationCanceledException&) {
        }
        std::rethrow_exception(failure);
    }

    co_await videoTask;
    _signalBus.Fire(Services::Bootstrap::Signals::AppBootstrappedSignal{});
}

// Counts game time, whereas the step limits count unscaled time.
engine::tasks::Task<void> BootstrapService::VideoTask(engine::tasks::CancellationToken token) {
    co_await _loop.Tasks().Delay(std::chrono::milliseconds(VIDEO_TASK_DURATION), engine::tasks::TimeKind::Game,
                                 token);
}

engine::tasks::Task<void> BootstrapService::BootstrapOrvane() {
    // No attribution SDK runs on desktop: its device identifier is empty.
    _orvane.SetAppsFlyerIdGetter([] { return std::string(); });
    co_await _orvane.Initialize(_analyticsKeys.orvaneApiKey);
}

// The extra second leaves a margin after both requests: a timeout of 10 s gives (2 * 10 + 1) *
// 1000 = 21000 ms.
std::chrono::milliseconds BootstrapService::StepTimeLimit() const {
    // The remote config makes two requests one after the other (the fetch, then the report).
    return std::chrono::milliseconds(static_cast<long long>((2 * _requestTimeoutSeconds + 1) * 1000.0));
}

namespace {

struct StepState {
    bool done = false;
    std::exception_ptr failure;
};

// Takes both arguments by value, so the coroutine frame keeps them alive after the waiter has
// gone. A failure is stored before done is set, so a waiter that sees done can rely on it.
engine::tasks::Task<void> Watch(engine::tasks::Task<void> step, std::shared_ptr<StepState> state) {
    try {
        co_await step;
    } catch (...) {
        state->failure = std::current_exception();
    }
    state->done = true;
}

// Rethrows to recover the exception's type; the pointer must not be null.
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

// The name is a view read after a suspension, so its text must outlive the wait; the callers pass
// string literals.
engine::tasks::Task<void> BootstrapService::AwaitFallibleStep(std::string_view name, engine::tasks::Task<void> step,
                                                              std::chrono::milliseconds limit) {
    // Shared because an overdue step still writes here after this coroutine has returned.
    auto state = std::make_shared<StepState>();
    // Owned by the service's scope, so a step left behind still ends with the service.
    _tasks.Run(Watch(std::move(step), state));
    // In seconds, like the loop's clock: a 5000 ms limit starting at 12.0 ends at 17.0.
    const double deadline = _loop.Time().unscaledTime + static_cast<double>(limit.count()) / 1000.0;
    engine::loop::MainLoop& loop = _loop;
    auto finishedOrLate = [state, &loop, deadline] { return state->done || loop.Time().unscaledTime >= deadline; };
    co_await _loop.Tasks().WaitUntil(finishedOrLate);
    // Tests done and not the clock, so a step that finished right at the deadline is not reported
    // as overdue.
    if (!state->done) {
        engine::log::Error(log_texts::kStepOverdue, name, limit.count());
    } else if (state->failure) {
        engine::log::Error(log_texts::kStepFailed, name, Describe(state->failure));
    }
}

engine::tasks::Task<void> BootstrapService::ShowPrivacyNotice() {
    if (_appSessionService.GetSessionNumber() != 1) co_return;
    // At the scene root, outside the navigators.
    engine::scene::SceneObject* object =
        co_await _assets.InstantiateAsync(_privacyNoticeConfig.PrivacyNoticeScreen(), {}, {}, nullptr, &_container);
    // A null object and a missing component both end in the throw below, which stops start-up
    // before Main loads.
    auto* screen = object ? object->GetComponent<PrivacyNoticeScreen>() : nullptr;
    if (!screen)
        throw std::runtime_error("The privacy notice template " + _privacyNoticeConfig.PrivacyNoticeScreen() +
                                 " has no PrivacyNoticeScreen");
    co_await screen->Initialize(_privacyNoticeConfig);
}

}  // namespace game::shell
