#pragma once
#include <cstdint>
#include <span>

#include "game/slot_machine/sm_activity_asset.h"

namespace game::slot_machine {

// What a combination controller uses of the slot machine service: the current bet, and the rows
// it fills with its team's symbols.
class ISlotMachineService {
public:
    virtual ~ISlotMachineService() = default;
    virtual std::int32_t CurrentMultiplier() const = 0;
    virtual void SetRowActivities(int rowIndex, std::span<const SMActivity> slotActivities) = 0;
};

}  // namespace game::slot_machine
