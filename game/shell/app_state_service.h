/*
 * Answers questions about focus and connection from cached flags, which Bootstrap and the
 * callbacks keep current. The constructor builds the network checker and reads the starting
 * values; signals flow from the end of Bootstrap's network test until LateDispose. The signal bus,
 * container, world and platform events are held by reference and must outlive the service.
 */
#pragma once
#include <memory>

#include "engine/di/container.h"
#include "engine/di/lifecycle.h"
#include "engine/loop/main_loop.h"
#include "engine/net/web_request.h"
#include "engine/platform/platform.h"
#include "engine/scene/ref.h"
#include "engine/scene/world.h"
#include "engine/signals/connection.h"
#include "engine/signals/signal_bus.h"
#include "game/shell/app_quit_event_provider.h"
#include "game/shell/i_app_state_service.h"
#include "game/shell/network_status_settings.h"
#include "libs/network_status/network_status_checker.h"

namespace game::shell {

// Window focus, network status and quit, as signals.
class AppStateService final : public IAppStateService, public engine::di::ILateDisposable {
public:
    static constexpr int REQUEST_TIMEOUT = 5;
    static constexpr int CONNECTION_TEST_INTERVAL = 7;
    // Timeout of the one test that Bootstrap awaits; the focus and quit hooks are set up after it.
    static constexpr int BOOTSTRAP_TEST_TIMEOUT = 3;

    using Inject = engine::di::Inject<engine::signals::SignalBus&, engine::di::Container&, engine::net::IWebClient&,
                                      engine::platform::IReachability&, engine::loop::MainLoop&,
                                      engine::platform::IAppEvents&, engine::scene::World&,
                                      const NetworkStatusSettings&>;
    using Interfaces = engine::di::Interfaces<IAppStateService, engine::di::ILateDisposable>;

    AppStateService(engine::signals::SignalBus& signalBus, engine::di::Container& container,
                    engine::net::IWebClient& webClient, engine::platform::IReachability& reachability,
                    engine::loop::MainLoop& loop, engine::platform::IAppEvents& appEvents,
                    engine::scene::World& world, const NetworkStatusSettings& settings);

    bool HasFocus() const override { return _hasFocus; }
    // The last known result, without a new test; TestNetworkConnection runs one.
    bool HasNetworkConnection() const override { return _hasNetworkConnection; }
    engine::tasks::Task<void> Bootstrap() override;
    engine::tasks::Task<bool> TestNetworkConnection(int timeout) override;
    // Must run before the service is destroyed, because the listener and the quit handler hold a
    // pointer to it.
    void LateDispose() override;

    // Valid as long as this service, which owns the checker.
    quillfern::network_status::NetworkStatusChecker& Checker() { return *_networkStatusChecker; }

private:
    void OnFocusChanged(bool hasFocus);
    void OnNetworkStatusChanged(bool isConnected);
    void OnAppQuit();

    engine::signals::SignalBus& _signalBus;
    engine::di::Container& _container;
    engine::platform::IAppEvents& _appEvents;
    engine::scene::World& _world;
    std::unique_ptr<quillfern::network_status::NetworkStatusChecker> _networkStatusChecker;
    bool _hasFocus;
    // Declared after _networkStatusChecker because members are initialised in declaration order
    // and the constructor reads this value from the checker.
    bool _hasNetworkConnection;
    // 0 means that no listener is registered.
    quillfern::network_status::NetworkStatusChecker::ListenerToken _networkListener = 0;
    engine::signals::Connection _focusConnection;
    // Does not own the provider, whose object lives in the world, so Get is checked for null
    // before use.
    engine::scene::Ref<AppQuitEventProvider> _quitEventProvider;
};

}  // namespace game::shell
