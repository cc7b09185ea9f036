#pragma once
#include <chrono>
#include <string_view>

#include "engine/assets/asset_system.h"
#include "engine/di/container.h"
#include "engine/di/lifecycle.h"
#include "engine/loop/main_loop.h"
#include "engine/signals/signal_bus.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/task.h"
#include "game/services/analytics_config.h"
#include "game/services/i_ads_service.h"
#include "game/services/i_analytics_service.h"
#include "game/services/i_remote_config_service.h"
#include "game/shell/i_app_session_service.h"
#include "game/shell/i_app_state_service.h"
#include "game/shell/i_scene_service.h"
#include "game/shell/privacy_notice_config.h"
#include "game/shell/startup_status.h"
#include "libs/sdk/orvane.h"

namespace game::shell {

class IBootstrapService {
public:
    virtual ~IBootstrapService() = default;
};

// Runs start-up once, as soon as the project-wide container is ready:
//   frame rate -> session count -> (splash minimum starts) -> app state with a first network
//   test -> SDK -> analytics -> remote config -> ads -> privacy notice (first launch only)
//   -> Main scene (single) -> splash minimum over -> AppBootstrappedSignal
// The SDK and remote config belong to the maker's libraries, which fall back rather than stop:
// such a step that fails is logged and the sequence goes on, and one that has not finished within
// its time limit is left to finish on its own. Any other failing step ends the sequence: later
// steps do not run and the signal is never fired.
class BootstrapService final : public IBootstrapService, public engine::di::IInitializable {
public:
    static constexpr int VIDEO_TASK_DURATION = 3000;
    static constexpr int TARGET_FRAME_RATE = 60;
    // How long start-up waits for the ad SDK to come up.
    static constexpr std::chrono::milliseconds ADS_WAIT_LIMIT{5000};

    using Inject = engine::di::Inject<ISceneService&, IAppSessionService&, IAppStateService&,
                                      services::IRemoteConfigService&, services::IAnalyticsService&,
                                      services::IAdsService&, const services::AnalyticsConfig&,
                                      engine::signals::SignalBus&, const PrivacyNoticeConfig&, orvane_sdk::Orvane&,
                                      engine::loop::MainLoop&, engine::assets::AssetSystem&, engine::di::Container&,
                                      StartupStatus&>;
    using Interfaces = engine::di::Interfaces<IBootstrapService, engine::di::IInitializable>;

    BootstrapService(ISceneService& sceneService, IAppSessionService& appSessionService,
                     IAppStateService& appStateService, services::IRemoteConfigService& remoteConfigService,
                     services::IAnalyticsService& analyticsService, services::IAdsService& adsService,
                     const services::AnalyticsConfig& analyticsConfig, engine::signals::SignalBus& signalBus,
                     const PrivacyNoticeConfig& privacyNoticeConfig, orvane_sdk::Orvane& orvane,
                     engine::loop::MainLoop& loop, engine::assets::AssetSystem& assets,
                     engine::di::Container& container, StartupStatus& startupStatus);

    void Initialize() override;

private:
    engine::tasks::Task<void> Run();
    engine::tasks::Task<void> Sequence();
    engine::tasks::Task<void> VideoTask(engine::tasks::CancellationToken token);
    engine::tasks::Task<void> BootstrapOrvane();
    // Awaits a step of the maker's libraries for at most `limit` of unscaled time; its failure
    // is logged, never thrown.
    engine::tasks::Task<void> AwaitFallibleStep(std::string_view name, engine::tasks::Task<void> step,
                                                std::chrono::milliseconds limit);
    // Long enough for the step's requests to time out on their own first.
    std::chrono::milliseconds StepTimeLimit() const;
    engine::tasks::Task<void> ShowPrivacyNotice();

    ISceneService& _sceneService;
    IAppSessionService& _appSessionService;
    IAppStateService& _appStateService;
    services::IRemoteConfigService& _remoteConfigService;
    services::IAnalyticsService& _analyticsService;
    services::IAdsService& _adsService;
    const services::AnalyticsKeys _analyticsKeys;  // a copy taken at construction
    const double _requestTimeoutSeconds;
    engine::signals::SignalBus& _signalBus;
    const PrivacyNoticeConfig& _privacyNoticeConfig;
    orvane_sdk::Orvane& _orvane;
    engine::loop::MainLoop& _loop;
    engine::assets::AssetSystem& _assets;
    engine::di::Container& _container;
    StartupStatus& _startupStatus;
    engine::tasks::CancellationSource _videoCancel;
    engine::tasks::TaskScope _tasks;  // last: no step resumes into a destroyed service
};

}  // namespace game::shell
