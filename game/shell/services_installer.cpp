/*
 * Fills the project container with the game-wide services, through one small installer per service
 * and one method that fixes their order. SignalBus comes first because the signal, bootstrap and
 * application-state installers resolve it on the spot to declare their signals. The other steps
 * register bindings: NonLazy marks a service that is to be built with the container, while the
 * rest wait until something resolves them. Storage is bound ahead of the progress service, which
 * loads from it.
 */
#include "game/shell/services_installer.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/signals/signal_bus.h"
#include "game/balance/game_balance_service.h"
#include "game/common/timer.h"
#include "game/economy/currency_service.h"
#include "game/economy/game_progress_service.h"
#include "game/persistence/data_containers_event.h"
#include "game/persistence/data_containers_service.h"
#include "game/persistence/preferences_storage_provider.h"
#include "game/services/ads_service.h"
#include "game/services/app_lovin_ads_adapter.h"
#include "game/services/max_sdk_stand_in.h"
#include "game/services/analytics_service.h"
#include "game/services/audio_service.h"
#include "game/services/game_music.h"
#include "game/services/remote_config_service.h"
#include "game/services/settings_service.h"
#include "game/services/vibration_service.h"
#include "game/shell/app_session_service.h"
#include "game/shell/app_state_service.h"
#include "game/shell/assets_service.h"
#include "game/shell/bootstrap_service.h"
#include "game/shell/game_analytics_service.h"
#include "game/shell/scene_service.h"
#include "game/shell/signals/app_bootstrapped_signal.h"
#include "game/shell/signals/app_state_signals.h"
#include "game/shell/signals_installer.h"
#include "game/shell/startup_status.h"
#include "game/ui/tutorials/tutorial_manager.h"
#include "libs/sdk/sdk_installer.h"

namespace game::shell {

namespace {

using engine::di::Container;
using engine::signals::SignalBus;

struct BootstrapServiceInstaller {
    static void Install(Container& c) {
        // Resolving during installation needs SignalBus bound already. Declared as optional, the
        // signal may fire with nobody listening.
        c.Resolve<SignalBus>().DeclareSignalOptional<Services::Bootstrap::Signals::AppBootstrappedSignal>();
        // What start-up reports to whoever runs the game, and the SDK it initialises.
        c.Bind<StartupStatus>().AsSingle();
        orvane_sdk::SdkInstaller::Install(c);
        // Nothing in this installer asks for BootstrapService, so NonLazy is what has it built; a
        // lazy binding would leave start-up waiting for somebody to resolve it.
        c.BindInterfacesAndSelfTo<BootstrapService>().AsSingle().NonLazy();
    }
};

struct AppSessionServiceInstaller {
    static void Install(Container& c) { c.BindInterfacesAndSelfTo<AppSessionService>().AsSingle(); }
};

// Declares the application signals ahead of the service's binding, so that the bus knows them
// before the service can exist. All three may fire unheard.
struct AppStateServiceInstaller {
    static void Install(Container& c) {
        auto& bus = c.Resolve<SignalBus>();
        bus.DeclareSignalOptional<Services::AppState::Signals::AppStateChangeSignal>();
        bus.DeclareSignalOptional<Services::AppState::Signals::AppQuitSignal>();
        bus.DeclareSignalOptional<Services::AppState::Signals::AppNetworkStatusChangeSignal>();
        c.BindInterfacesAndSelfTo<AppStateService>().AsSingle();
    }
};

struct AssetsServiceInstaller {
    static void Install(Container& c) { c.BindInterfacesAndSelfTo<AssetsService>().AsSingle(); }
};

struct AnalyticsServiceInstaller {
    static void Install(Container& c) { c.BindInterfacesAndSelfTo<services::AnalyticsService>().AsSingle(); }
};

struct VibrationServiceInstaller {
    static void Install(Container& c) { c.BindInterfacesAndSelfTo<services::VibrationService>().AsSingle(); }
};

// Gives IAudioService a container of its own, so that the SceneObject bound for its sound sources
// stays private to it: bound in the project container, that object would answer other requests for
// a SceneObject too.
struct AudioServiceInstaller {
    static void Install(Container& c) {
        c.Bind<services::IAudioService>()
            .FromSubContainerResolve([](Container& sub) {
                // Sound sources live under this object for the whole run.
                sub.Bind<engine::scene::SceneObject>()
                    .FromMethod([](Container& owner) -> engine::scene::SceneObject& {
                        // World is not bound in the sub-container, so this lookup relies on the
                        // project container around it.
                        auto& world = owner.Resolve<engine::scene::World>();
                        auto& object = world.CreateObject("AudioSourcesContainer");
                        // The object must survive scene changes: it is created once, and the audio
                        // service is a single that outlasts the scene it was created in.
                        world.DontDestroyOnLoad(object);
                        return object;
                    })
                    .AsSingle()
                    .NonLazy();
                sub.Bind<services::IAudioService>().To<services::AudioService>().AsSingle();
            })
            .AsSingle();
    }
};

struct SettingsServiceInstaller {
    // Bound by its interfaces alone, so this binding does not offer SettingsService by its
    // concrete type. NonLazy has it built early, before the first sound needs a volume.
    static void Install(Container& c) { c.BindInterfacesTo<services::SettingsService>().AsSingle().NonLazy(); }
};

struct RemoteConfigServiceInstaller {
    static void Install(Container& c) {
        c.BindInterfacesAndSelfTo<services::RemoteConfigService>().AsSingle();
    }
};

struct AdsServicesInstaller {
    static void Install(Container& c) {
        // On the desktop the mediation SDK is a stand-in that plays a countdown for an ad.
        c.Bind<services::MaxSdkStandIn>().AsSingle();
        // The adapter is bound through its interfaces alone, while AdsService below can also be
        // resolved by its own type.
        c.BindInterfacesTo<services::AppLovinAdsAdapter>().AsSingle();
        c.BindInterfacesAndSelfTo<services::AdsService>().AsSingle();
    }
};

}  // namespace

void ServicesInstaller::Install(Container& c) {
    c.Bind<SignalBus>().AsSingle();
    SignalsInstaller::Install(c);
    BootstrapServiceInstaller::Install(c);
    AppSessionServiceInstaller::Install(c);
    AppStateServiceInstaller::Install(c);
    AssetsServiceInstaller::Install(c);
    AnalyticsServiceInstaller::Install(c);
    VibrationServiceInstaller::Install(c);
    AudioServiceInstaller::Install(c);
    SettingsServiceInstaller::Install(c);
    // The loop from the start; the settings have set its volume by the time anything is heard.
    c.Bind<services::GameMusic>().AsSingle().NonLazy();
    RemoteConfigServiceInstaller::Install(c);
    AdsServicesInstaller::Install(c);
    // Keep this ahead of the progress service below: progress loads its values from storage, so it
    // must not be built before the storage is there.
    c.Bind<persistence::IStorageProvider>().To<persistence::PreferencesStorageProvider>().AsSingle().NonLazy();
    // The containers announce themselves through this; it must outlive every one of them.
    c.Bind<persistence::DataContainersEvent>().AsSingle();
    c.Bind<persistence::DataContainersService>().AsSingle().NonLazy();
    c.BindInterfacesAndSelfTo<economy::CurrencyService>().AsSingle().NonLazy();
    // Its steps and hint texts come from the configurations; the main menu gives it the hints.
    c.BindInterfacesAndSelfTo<ui::TutorialManager>().AsSingle().NonLazy();
    // Left lazy, unlike its neighbours here, so it comes into being when something first resolves
    // it.
    c.BindInterfacesAndSelfTo<SceneService>().AsSingle();
    c.Bind<balance::GameBalanceService>().AsSingle().NonLazy();
    c.Bind<economy::GameProgressService>().AsSingle().NonLazy();
    c.Bind<GameAnalyticsService>().AsSingle().NonLazy();
    // The countdowns of waiting rewards, the energy label and the victory screen.
    c.Bind<common::TimerFactory>().AsSingle();
}

}  // namespace game::shell
