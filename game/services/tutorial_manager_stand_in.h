#pragma once
#include <cstdint>

#include "game/ui/tutorial_type.h"

namespace game::services {

// Stand-in until tutorials are built: created eagerly, shows no hint and keeps no progress.
class TutorialManagerStandIn final {
public:
    // The battle reports each tutorial step it passes; nothing is saved until tutorials exist.
    void TrySaveTutorialPart(ui::TutorialType, std::int32_t) {}
};

}  // namespace game::services
