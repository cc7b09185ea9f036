#include "game/shell/bootstrap_service.h"

#include <chrono>
#include <exception>
#include <stdexcept>

#include "engine/scene/scene_object.h"
#include "game/shell/privacy_notice_screen.h"
#include "game/shell/signals/app_bootstrapped_signal.h"

namespace game::shell {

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
      _signalBus(signalBus),
      _privacyNoticeConfig(privacyNoticeConfig),
      _orvane(orvane),
      _loop(loop),
      _assets(assets),
      _container(container),
      _startupStatus(startupStatus) {}

void BootstrapService::Initialize() { _tasks.Run(Run()); }

engine::tasks::Task<void> BootstrapService::Run() {
    std::exception_ptr failure;
    try {
        co_await Sequence();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        _startupStatus.Fail("Bootstrap", failure);
        std::rethrow_exception(failure);  // logged by the task scope as an unhandled error
    }
}

engine::tasks::Task<void> BootstrapService::Sequence() {
    // Touches already drive the pointer events on desktop; only the frame rate is ours to set.
    _loop.SetTargetFrameRate(TARGET_FRAME_RATE);
    _appSessionService.Bootstrap();
    engine::tasks::Task<void> videoTask = VideoTask(_videoCancel.Token());

    std::exception_ptr failure;
    try {
        co_await _appStateService.Bootstrap();
        co_await BootstrapOrvane();
        co_await _analyticsService.Bootstrap();
        co_await _remoteConfigService.Bootstrap();
        co_await _adsService.Bootstrap();
        co_await ShowPrivacyNotice();
        co_await _sceneService.LoadScene(AvailableScenes::Main, ISceneService::LoadSceneMode::Single);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // The splash minimum is ended, not dropped half-way.
        _videoCancel.Cancel();
        try {
            co_await videoTask;
        } catch (const engine::tasks::OperationCanceledException&) {
        }
        std::rethrow_exception(failure);
    }

    co_await videoTask;
    _signalBus.Fire(Services::Bootstrap::Signals::AppBootstrappedSignal{});
}

engine::tasks::Task<void> BootstrapService::VideoTask(engine::tasks::CancellationToken token) {
    co_await _loop.Tasks().Delay(std::chrono::milliseconds(VIDEO_TASK_DURATION), engine::tasks::TimeKind::Game,
                                 token);
}

engine::tasks::Task<void> BootstrapService::BootstrapOrvane() {
    // No attribution SDK runs on desktop: its device identifier is empty.
    _orvane.SetAppsFlyerIdGetter([] { return std::string(); });
    co_await _orvane.Initialize(_analyticsKeys.orvaneApiKey);
}

engine::tasks::Task<void> BootstrapService::ShowPrivacyNotice() {
    if (_appSessionService.GetSessionNumber() != 1) co_return;
    // At the scene root, outside the navigators.
    engine::scene::SceneObject* object =
        co_await _assets.InstantiateAsync(_privacyNoticeConfig.PrivacyNoticeScreen(), {}, {}, nullptr, &_container);
    auto* screen = object ? object->GetComponent<PrivacyNoticeScreen>() : nullptr;
    if (!screen)
        throw std::runtime_error("The privacy notice template " + _privacyNoticeConfig.PrivacyNoticeScreen() +
                                 " has no PrivacyNoticeScreen");
    co_await screen->Initialize(_privacyNoticeConfig);
}

}  // namespace game::shell
