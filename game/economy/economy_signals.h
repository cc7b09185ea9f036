#pragma once
#include <cstdint>
#include <memory>

#include "game/model/reward.h"
#include "game/model/unit_data.h"

// The signal records the roster and the rewards fire or answer. They live with the economy, which
// fires them; the rest of the catalogue (game/shell/signals/game_signals.h) includes them.
namespace Signals {

using UnitDataPtr = std::shared_ptr<game::model::UnitData>;
using RewardPtr = std::shared_ptr<game::model::Reward>;

struct ActiveUnitTeamChangedSignal {};

// Fired by the battle with the 0-based level just completed; the rewards grant its bundle.
struct BossDefeatedSignal {
    std::int32_t bossLevel = 0;
};

struct RewardReceivedSignal {
    RewardPtr reward;
};

struct RewardRegisteredSignal {
    RewardPtr reward;
};

struct UnitDataUpdateSignal {
    enum class UnitDataUpdateType : std::int32_t { Level = 0, Card = 1, Tier = 2 };

    UnitDataPtr updatedUnit;
    UnitDataUpdateType updateType = UnitDataUpdateType::Level;
};

}  // namespace Signals
