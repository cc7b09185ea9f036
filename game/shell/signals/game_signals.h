#pragma once
#include <cstdint>
#include <memory>

#include "game/battle/flow/battle_signals.h"
#include "game/economy/economy_signals.h"
#include "game/slot_machine/slot_machine_signals.h"
#include "game/ui/results/result_screen_signals.h"
#include "game/ui/tutorials/tutorial_signal.h"
#include "game/ui/screen_change_signal.h"
#include "game/ui/tutorial_type.h"

// The game's signal records: plain values, copied on fire. `level` and `wave` are always the
// numbers shown to the player (counted from 1). CurrencyValueChangeSignal lives with the
// currencies; the spin, auto-spin and bet signals with the slot machine; the roster's and
// rewards' records, and CharacterInfoSignal, with the economy; the level, stage and defeat
// signals with the battle flow; the result screens' signals with those screens; the tutorial's
// with the tutorials; ScreenChangeSignal with the interface.
namespace Signals {

struct GameStartSignal {
    std::int32_t level = 0;
    std::int32_t wave = 0;
};

using game::signals::LevelSignal;

using game::signals::NoEnergySignal;

using game::signals::SpinAnalyticSignal;

using game::signals::TutorialSignal;

using game::signals::BetChangeSignal;

using game::signals::LooseScreenClosedSignal;

using game::signals::NextStageSignal;

using game::signals::PlayerTeamDefeatedSignal;

using game::signals::SpinButtonSignal;

using game::signals::VictoryScreenClosedSignal;

}  // namespace Signals
