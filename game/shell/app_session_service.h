/*
 * Counts launches and remembers when the last regular quit happened. Bootstrap adds one to the
 * stored number and listens for AppQuitSignal, whose handler writes the current Unix time in
 * milliseconds as text.
 */
#pragma once
#include "engine/di/inject.h"
#include "engine/loop/clock.h"
#include "engine/signals/signal_bus.h"
#include "engine/storage/preferences.h"
#include "game/shell/i_app_session_service.h"

namespace game::shell {

// The launch counter and the time of the last regular quit, kept directly in preferences storage.
class AppSessionService final : public IAppSessionService {
public:
    static constexpr const char* kSessionNumber = "APP_SESSION/NUMBER";
    static constexpr const char* kTimeOnQuit = "APP_SESSION/TIME_ON_QUIT";

    using Inject = engine::di::Inject<engine::signals::SignalBus&, engine::storage::IPreferences&,
                                      engine::loop::IWallClock&>;
    using Interfaces = engine::di::Interfaces<IAppSessionService>;

    AppSessionService(engine::signals::SignalBus& signalBus, engine::storage::IPreferences& preferences,
                      const engine::loop::IWallClock& clock);
    ~AppSessionService() override;

    void Bootstrap() override;
    // Gives the current time when no quit is stored, and throws std::invalid_argument for a text
    // that is not wholly a 64-bit number.
    engine::loop::LocalDateTime GetLastSessionQuitTime() const override;
    // Read from preferences on each call: before Bootstrap it is still the previous launch's
    // number, or 0 on a first launch.
    std::int32_t GetSessionNumber() const override;

private:
    void OnAppQuit();

    engine::signals::SignalBus& _signalBus;
    engine::storage::IPreferences& _preferences;
    const engine::loop::IWallClock& _clock;
    engine::signals::Connection _quitConnection;
};

}  // namespace game::shell
