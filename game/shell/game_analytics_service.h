#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/di/inject.h"
#include "engine/signals/connection.h"
#include "engine/signals/signal_bus.h"
#include "game/services/i_analytics_service.h"
#include "game/economy/character_info_signal.h"
#include "game/shell/signals/game_signals.h"

namespace game::shell {

// Turns the game's analytics signals into events, each carrying the last known bet, level and
// wave (added only where the event has no value of that name). It lives in the shell, beside the
// signal records it reads, since the services may not see the shell.
class GameAnalyticsService {
public:
    using Inject = engine::di::Inject<services::IAnalyticsService&, engine::signals::SignalBus&>;
    GameAnalyticsService(services::IAnalyticsService& analyticsService, engine::signals::SignalBus& signalBus);

    int CurrentBet() const { return _currentBet; }
    int Level() const { return _level; }
    int Wave() const { return _wave; }

private:
    using Value = services::IAnalyticsService::Value;
    void TrackEvent(const std::string& category, const std::string& action, Value parameters = nullptr);
    void Place(std::int32_t level, std::int32_t wave) {
        _level = level;
        _wave = wave;
    }
    void OnCharacterInfo(const Signals::AnalyticSignals::CharacterInfoSignal& s);

    services::IAnalyticsService& _analyticsService;
    engine::signals::SignalBus& _signalBus;
    int _currentBet = 1;
    int _level = 1;
    int _wave = 1;
    std::vector<engine::signals::Connection> _connections;
};

}  // namespace game::shell
