/*
 * Declares the game's signals on the bus it resolves from the given container, so SignalBus must
 * be bound there first. The services installer runs it right after binding the bus, and the spin
 * simulation runs it on its own container to get the same set. The start-up and application-state
 * signals are declared by their services' installers instead.
 */
#include "game/shell/signals_installer.h"

#include "engine/signals/signal_bus.h"
#include "game/economy/currency_signals.h"
#include "game/economy/character_info_signal.h"
#include "game/shell/signals/game_signals.h"

namespace game::shell {

void SignalsInstaller::Install(engine::di::Container& container) {
    auto& bus = container.Resolve<engine::signals::SignalBus>();
    // Strict, like UnitDataUpdateSignal below; made optional, a missing subscriber would go
    // unreported.
    bus.DeclareSignal<Signals::ActiveUnitTeamChangedSignal>();
    bus.DeclareSignalOptional<Signals::GameStartSignal>();
    bus.DeclareSignalOptional<Signals::LevelSignal>();
    bus.DeclareSignalOptional<Signals::NoEnergySignal>();
    bus.DeclareSignalOptional<Signals::ScreenChangeSignal>();
    bus.DeclareSignalOptional<Signals::SpinAnalyticSignal>();
    bus.DeclareSignalOptional<Signals::TutorialSignal>();
    bus.DeclareSignalOptional<Signals::BetChangeSignal>();
    bus.DeclareSignalOptional<Signals::BossDefeatedSignal>();
    bus.DeclareSignalOptional<game::signals::CurrencyValueChangeSignal>();
    bus.DeclareSignalOptional<Signals::LooseScreenClosedSignal>();
    bus.DeclareSignalOptional<Signals::NextStageSignal>();
    bus.DeclareSignalOptional<Signals::PlayerTeamDefeatedSignal>();
    bus.DeclareSignalOptional<Signals::RewardReceivedSignal>();
    bus.DeclareSignalOptional<Signals::RewardRegisteredSignal>();
    bus.DeclareSignalOptional<Signals::SpinButtonSignal>();
    bus.DeclareSignal<Signals::UnitDataUpdateSignal>();
    bus.DeclareSignalOptional<Signals::VictoryScreenClosedSignal>();
    bus.DeclareSignalOptional<Signals::AnalyticSignals::CharacterInfoSignal>();
}

}  // namespace game::shell
