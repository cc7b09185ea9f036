#include "game/shell/app_session_service.h"

#include <charconv>
#include <stdexcept>
#include <string>

#include "engine/log/log.h"
#include "game/shell/signals/app_state_signals.h"

namespace Services {

AppSessionService::AppSessionService(engine::signals::SignalBus& signalBus, engine::storage::IPreferences& preferences,
                                     const engine::loop::IWallClock& clock)
    : _signalBus(signalBus), _preferences(preferences), _clock(clock) {}

AppSessionService::~AppSessionService() = default;

void AppSessionService::Bootstrap() {
    _quitConnection = _signalBus.Connect<AppState::Signals::AppQuitSignal>([this] { OnAppQuit(); });
    _preferences.SetInt(kSessionNumber, GetSessionNumber() + 1);
    // Made durable at once: a launch that is killed before any other save still counts, so the
    // first-launch privacy notice is not shown twice.
    try {
        _preferences.Save();
    } catch (const engine::storage::StorageError& e) {
        engine::log::Error("Cannot save the session number: {}", e.what());
    }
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

}  // namespace Services
