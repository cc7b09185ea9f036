#pragma once
#include <cstdint>
#include <memory>

#include "game/model/reward.h"
#include "game/model/unit_data.h"
#include "game/slot_machine/slot_machine_signals.h"
#include "game/ui/tutorial_type.h"

// The game's signal records: plain values, copied on fire. `level` and `wave` are always the
// numbers shown to the player (counted from 1). CurrencyValueChangeSignal lives with the
// currencies, the spin, auto-spin and bet signals with the slot machine, CharacterInfoSignal with
// the analytic signals.
namespace Signals {

using UnitDataPtr = std::shared_ptr<game::model::UnitData>;
using RewardPtr = std::shared_ptr<game::model::Reward>;

struct ActiveUnitTeamChangedSignal {};

struct GameStartSignal {
    std::int32_t level = 0;
    std::int32_t wave = 0;
};

struct LevelSignal {
    bool bossStart = false;
    bool waveComplete = false;
    bool waveFailed = false;
    bool bossWave = false;
    std::int32_t level = 0;
    std::int32_t wave = 0;
};

struct NoEnergySignal {
    bool show = false;
    bool use = false;
    bool close = false;
    std::int32_t level = 0;
    std::int32_t wave = 0;
};

struct ScreenChangeSignal {
    bool characterShow = false;
    bool teamShow = false;
    UnitDataPtr unitData;
    std::int32_t level = 0;
    std::int32_t wave = 0;
};

using game::signals::SpinAnalyticSignal;

struct TutorialSignal {
    game::ui::TutorialType tutorialType = game::ui::TutorialType::Spin;
    std::int32_t step = 0;
    std::int32_t level = 0;
    std::int32_t wave = 0;
    bool show = false;
};

using game::signals::BetChangeSignal;

struct BossDefeatedSignal {
    std::int32_t bossLevel = 0;
};

struct LooseScreenClosedSignal {};

struct NextStageSignal {};

struct PlayerTeamDefeatedSignal {};

struct RewardReceivedSignal {
    RewardPtr reward;
};

struct RewardRegisteredSignal {
    RewardPtr reward;
};

using game::signals::SpinButtonSignal;

struct UnitDataUpdateSignal {
    enum class UnitDataUpdateType : std::int32_t { Level = 0, Card = 1, Tier = 2 };

    UnitDataPtr updatedUnit;
    UnitDataUpdateType updateType = UnitDataUpdateType::Level;
};

struct VictoryScreenClosedSignal {};

}  // namespace Signals
