#pragma once
#include <cstdint>

#include "engine/tasks/task.h"
#include "game/slot_machine/slot_machine_service.h"
#include "game/slot_machine/slot_machine_team.h"

namespace game::battle {

// What the player's side uses of the slot machine. Turn tests drive the side with a machine that
// leaves chosen abilities and combos on the units, which the real draw cannot be told to do.
class IPlayerSlotMachine {
public:
    virtual ~IPlayerSlotMachine() = default;
    virtual void Initialize() = 0;
    virtual void Setup(slot_machine::ISlotMachineTeam& team) = 0;
    virtual void Activate() = 0;
    virtual void Deactivate() = 0;
    virtual void Reset() = 0;
    virtual void DisableAutoSpin() = 0;
    virtual bool IsAutoSpin() const = 0;
    virtual std::int32_t ResultRollPrice() const = 0;
    // Afterwards every unit's ability entry holds its next ability, multipliers and combo value.
    virtual engine::tasks::Task<void> JustSpin() = 0;
};

// The battle scene's slot machine service behind that seam.
class PlayerSlotMachine final : public IPlayerSlotMachine {
public:
    explicit PlayerSlotMachine(slot_machine::SlotMachineService& service) : _service(service) {}

    void Initialize() override { _service.Initialize(); }
    void Setup(slot_machine::ISlotMachineTeam& team) override { _service.Setup(team); }
    void Activate() override { _service.Activate(); }
    void Deactivate() override { _service.Deactivate(); }
    void Reset() override { _service.Reset(); }
    void DisableAutoSpin() override { _service.DisableAutoSpin(); }
    bool IsAutoSpin() const override { return _service.IsAutoSpin(); }
    std::int32_t ResultRollPrice() const override { return _service.ResultRollPrice(); }
    engine::tasks::Task<void> JustSpin() override { return _service.JustSpin(); }

private:
    slot_machine::SlotMachineService& _service;
};

}  // namespace game::battle
