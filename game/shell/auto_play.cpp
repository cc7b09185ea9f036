#include "game/shell/auto_play.h"

#include "engine/di/container.h"
#include "engine/scene/scene_manager.h"
#include "engine/signals/signal_bus.h"
#include "game/economy/i_currency_service.h"
#include "game/shell/signals/game_signals.h"
#include "game/slot_machine/slot_machine_service.h"

namespace game::shell {

void AutoPlay::Attach(engine::di::Container& project, engine::loop::MainLoop&) {
    // The services are looked up once the game has started: resolving them before the project
    // starts would build them ahead of the storage they load from.
    _gameStart = project.Resolve<engine::signals::SignalBus>().Connect<::Signals::GameStartSignal>([this, &project] {
        _scenes = &project.Resolve<engine::scene::SceneManager>();
        _currency = &project.Resolve<economy::ICurrencyService>();
        _started = true;
    });
}

std::optional<int> AutoPlay::AfterFrame() {
    if (!_started) return std::nullopt;
    engine::di::Container* battle = _scenes->ContainerOf("Battle");
    auto* machine = battle ? battle->TryResolve<slot_machine::SlotMachineService>() : nullptr;
    // Switched on only when a spin can be paid: otherwise the refused spin would switch it off
    // again in the same breath.
    if (machine && !machine->IsAutoSpin() && _currency->Energy() >= machine->ResultRollPrice())
        machine->EnableAutoSpin();
    return std::nullopt;
}

void AutoPlay::Detach() { _gameStart.Reset(); }

}  // namespace game::shell
