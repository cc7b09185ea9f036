#pragma once
#include <functional>
#include <vector>

#include "engine/signals/connection.h"
#include "engine/signals/signal_bus.h"
#include "engine/tasks/scheduler.h"
#include "engine/tasks/task.h"
#include "game/battle/camera/camera_service.h"
#include "game/battle/team/player_slot_machine.h"
#include "game/battle/team/unit_team_entry_abstract.h"
#include "game/economy/game_progress_service.h"
#include "game/economy/i_currency_service.h"
#include "game/ui/tutorial_type.h"

namespace game::battle {

// What the player's turn asks of screens, tutorials and the battle's tuning, which the battle
// scene's installer wires to the real ones.
struct PlayerTurnHooks {
    // Seconds between two ability groups of one turn.
    std::function<float()> comboDelay;
    std::function<void()> showLowEnergyScreen;
    std::function<void(ui::TutorialType, int)> saveTutorialPart;
};

// The player's side: the active roster's team on the default formation, the slot machine, and
// the turn a spin starts.
//
//   TryImplementBattle: auto-spin on -> TrySpin; otherwise the machine is ready for a press
//   TrySpin (in battle, no turn running): pays the price -> the turn; cannot pay -> the machine back
//   the turn: spin -> groups by combo and element, comboDelay apart -> OnBattleStart
//             -> every group done -> OnBattleFinish
class PlayerTeamEntry final : public UnitTeamEntryAbstract {
public:
    PlayerTeamEntry(economy::ITeamService& teamService, TargetingService& targetingService,
                    ui::feedback::ProgressBarService& progressBarService,
                    ui::feedback::EffectDisplayService& effectDisplayService,
                    economy::GameProgressService& gameProgressService, IPlayerSlotMachine& slotMachineService,
                    economy::ICurrencyService& currencyService, ICameraService* cameraService,
                    engine::signals::SignalBus& signalBus, engine::tasks::Scheduler& tasks, PlayerTurnHooks hooks);
    ~PlayerTeamEntry() override;

    void Initialize() override;
    void SpawnTeam(const engine::scene::Vec3& position) override;
    bool TryImplementBattle() override;
    void TrySpin();
    bool TryReduceEnergy();

protected:
    void UnitHealHandler(UnitView& unit, float amount) override;
    void UnitDamageHandler(UnitView& unit, float amount) override;
    void UnitDieHandler(UnitView& unit) override;
    void TellTargeting(const UnitTeam* team) override;

private:
    engine::tasks::Task<void> Turn();
    void StoreFraction(UnitView& unit);
    // Where the team stands now, so a re-spawn after a roster change keeps its place.
    engine::scene::Vec3 CurrentPosition() const;

    economy::GameProgressService& _gameProgressService;
    IPlayerSlotMachine& _slotMachineService;
    economy::ICurrencyService& _currencyService;
    ICameraService* _cameraService;
    engine::signals::SignalBus& _signalBus;
    engine::tasks::Scheduler& _tasks;
    PlayerTurnHooks _hooks;
    std::vector<engine::signals::Connection> _signals;
    engine::tasks::TaskScope _turns;
};

}  // namespace game::battle
