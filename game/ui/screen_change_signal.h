#pragma once
#include <cstdint>

#include "game/economy/economy_signals.h"

namespace Signals {

// Fired by the screens that show characters (the team screen, the character window) as they
// show one; lives with the interface, which fires it.
struct ScreenChangeSignal {
    bool characterShow = false;
    bool teamShow = false;
    UnitDataPtr unitData;
    std::int32_t level = 0;
    std::int32_t wave = 0;
};

}  // namespace Signals
