#pragma once
#include <cstdint>

#include "game/ui/tutorial_type.h"

namespace game::signals {

// A hint shown for the first time since the game started (`show` true), or a step stored as done
// (`show` false). `level` and `wave` are the numbers shown to the player (counted from 1).
struct TutorialSignal {
    game::ui::TutorialType tutorialType = game::ui::TutorialType::Spin;
    std::int32_t step = 0;
    std::int32_t level = 0;
    std::int32_t wave = 0;
    bool show = false;
};

}  // namespace game::signals
