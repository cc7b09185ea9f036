#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/combat/abilities/ability_types.h"
#include "game/economy/economy_signals.h"

namespace Signals::AnalyticSignals {

// One flag set per event, with the unit and team-slot data of the event.
struct CharacterInfoSignal {
    bool characterClicked = false;
    bool characterUpgradeClicked = false;
    bool useClick = false;
    bool tierTabClicked = false;
    bool skillDescriptionOpened = false;
    bool teamSetCharacter = false;
    bool levelUp = false;
    bool tierUp = false;
    UnitDataPtr unitData;
    std::int32_t level = 0;
    std::int32_t wave = 0;
    std::int32_t slotIndex = 0;
    std::string oldUnitIndex;
    std::string newUnitIndex;
    game::combat::ElementType elementType = game::combat::ElementType::Earth;
    std::vector<std::string> newTeam;
};

}  // namespace Signals::AnalyticSignals
