/*
 * Turns platform focus, network tests and the quit event into signals on the bus, and keeps the
 * latest focus and network state for callers that ask. Bootstrap runs one network test, then hooks
 * up the status listener, the quit provider and the focus event, in that order. The callbacks
 * capture this, so LateDispose has to undo them while the service still exists.
 */
#include "game/shell/app_state_service.h"

#include "engine/log/log.h"
#include "engine/scene/scene_object.h"
#include "game/shell/log_texts.h"
#include "game/shell/signals/app_state_signals.h"

namespace game::shell {

namespace app_signals = Services::AppState::Signals;

AppStateService::AppStateService(engine::signals::SignalBus& signalBus, engine::di::Container& container,
                                 engine::net::IWebClient& webClient, engine::platform::IReachability& reachability,
                                 engine::loop::MainLoop& loop, engine::platform::IAppEvents& appEvents,
                                 engine::scene::World& world, const NetworkStatusSettings& settings)
    : _signalBus(signalBus),
      _container(container),
      _appEvents(appEvents),
      _world(world),
      _networkStatusChecker(std::make_unique<quillfern::network_status::NetworkStatusChecker>(
          webClient, reachability, loop, settings.statusUrl, REQUEST_TIMEOUT, CONNECTION_TEST_INTERVAL)),
      _hasFocus(appEvents.IsFocused()),
      _hasNetworkConnection(_networkStatusChecker->IsConnected()) {}

engine::tasks::Task<void> AppStateService::Bootstrap() {
    // A failed test only means "not connected": start-up goes on.
    _hasNetworkConnection = co_await _networkStatusChecker->TestActualConnection(BOOTSTRAP_TEST_TIMEOUT);
    // Added after the first test, whose result is stored directly above and not through this
    // listener.
    _networkListener =
        _networkStatusChecker->AddStatusChangeListener([this](bool isConnected) { OnNetworkStatusChanged(isConnected); });
    _networkStatusChecker->Start();

    auto& holder = _world.CreateObject("AppQuitEventProvider");
    _world.DontDestroyOnLoad(holder);
    auto& provider = holder.AddComponent<AppQuitEventProvider>();
    // AddComponent is given no dependencies, so the provider gets the platform events here;
    // without this call it would not hear of a quit.
    _container.InjectInto(provider);
    provider.SetAppQuitHandler([this] { OnAppQuit(); });
    _quitEventProvider = engine::scene::Ref<AppQuitEventProvider>(provider);

    _focusConnection = _appEvents.FocusChanged().Connect([this](bool hasFocus) { OnFocusChanged(hasFocus); });
}

engine::tasks::Task<bool> AppStateService::TestNetworkConnection(int timeout) {
    return _networkStatusChecker->TestActualConnection(timeout);
}

void AppStateService::LateDispose() {
    _networkStatusChecker->Stop();
    // The token is still 0 when Bootstrap has not got past its first test. Setting it back to 0
    // keeps a second call from removing the listener twice.
    if (_networkListener) _networkStatusChecker->RemoveStatusChangeListener(_networkListener);
    _networkListener = 0;
    _focusConnection.Reset();
    // The provider's object belongs to the world and may be gone first; if it still lives, it must
    // not keep a handler that points at this service.
    if (AppQuitEventProvider* provider = _quitEventProvider.Get()) provider->SetAppQuitHandler(nullptr);
}

void AppStateService::OnFocusChanged(bool hasFocus) {
    // Stored before the signal fires, so a receiver that calls HasFocus sees the new value.
    _hasFocus = hasFocus;
    engine::log::Info(hasFocus ? log_texts::kFocusGained : log_texts::kFocusLost);
    _signalBus.Fire(app_signals::AppStateChangeSignal(hasFocus));
}

void AppStateService::OnNetworkStatusChanged(bool isConnected) {
    _hasNetworkConnection = isConnected;
    _signalBus.Fire(app_signals::AppNetworkStatusChangeSignal(isConnected));
}

void AppStateService::OnAppQuit() { _signalBus.Fire(app_signals::AppQuitSignal()); }

}  // namespace game::shell
