#include "game/shell/app_session_service.h"

#include <charconv>
#include <stdexcept>
#include <string>

#include "game/shell/signals/app_state_signals.h"

namespace game::shell {

AppSessionService::AppSessionService(engine::signals::SignalBus& signalBus, engine::storage::IPreferences& preferences,
                                     const engine::loop::IWallClock& clock)
    : _signalBus(signalBus), _preferences(preferences), _clock(clock) {}

AppSessionService::~AppSessionService() = default;

void AppSessionService::Bootstrap() {
    _quitConnection = _signalBus.Connect<Services::AppState::Signals::AppQuitSignal>([this] { OnAppQuit(); });
    // Durable with the next save (a regular quit, or the data containers' flush): a first launch
    // that ends without one, such as a refused privacy notice, is not counted.
    _preferences.SetInt(kSessionNumber, GetSessionNumber() + 1);
}

std::int32_t AppSessionService::GetSessionNumber() const {
    return static_cast<std::int32_t>(_preferences.GetInt(kSessionNumber, 0));
}

void AppSessionService::OnAppQuit() { _preferences.SetString(kTimeOnQuit, std::to_string(_clock.NowUnixMs())); }

engine::loop::LocalDateTime AppSessionService::GetLastSessionQuitTime() const {
    std::string text = _preferences.GetString(kTimeOnQuit);
    if (text.empty()) return engine::loop::ToLocalTime(_clock.NowUnixMs());
    std::int64_t unixMs = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), unixMs);
    if (error != std::errc() || end != text.data() + text.size())
        throw std::invalid_argument("Input string was not in a correct format: \"" + text + "\"");
    return engine::loop::ToLocalTime(unixMs);
}

}  // namespace game::shell
