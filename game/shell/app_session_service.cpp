#include "game/shell/app_session_service.h"

#include <charconv>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/storage/stored_values.h"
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
    // The counter stops at its largest value rather than wrapping to a negative count.
    const std::int32_t number = GetSessionNumber();
    _preferences.SetInt(kSessionNumber, number == std::numeric_limits<std::int32_t>::max() ? number : number + 1);
}

std::int32_t AppSessionService::GetSessionNumber() const {
    // A count that is no whole number from 0 to 2^31 - 1 is kept aside as unreadable, and counting
    // starts again.
    return engine::storage::ReadStoredInt<std::int32_t>(_preferences, kSessionNumber, 0, 0);
}

void AppSessionService::OnAppQuit() { _preferences.SetString(kTimeOnQuit, std::to_string(_clock.NowUnixMs())); }

engine::loop::LocalDateTime AppSessionService::GetLastSessionQuitTime() const {
    std::string text = engine::storage::ReadStoredText(_preferences, kTimeOnQuit);
    if (text.empty()) return engine::loop::ToLocalTime(_clock.NowUnixMs());
    std::int64_t unixMs = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), unixMs);
    if (error != std::errc() || end != text.data() + text.size())
        throw std::invalid_argument("Input string was not in a correct format: \"" + text + "\"");
    return engine::loop::ToLocalTime(unixMs);
}

}  // namespace game::shell
