#pragma once
#include <span>

#include "engine/random/random.h"
#include "game/slot_machine/slot_machine_config.h"

namespace game::slot_machine {

struct SlotMachineUtils {
    // One entry drawn by its weight (one weighted draw). Throws SlotMachineError for an empty list.
    static const ComboChance& GetRandomCombo(std::span<const ComboChance> chances, engine::random::IRandom& random);

    // The grade of the first symbol of `activities` that `matches`, Combo1 when none does.
    template <class Comparator>
    static ComboType GetActivityCombo(std::span<const SMActivity> activities, Comparator&& matches) {
        for (SMActivity s : activities)
            if (matches(s)) return s->combo;
        return ComboType::Combo1;
    }
};

}  // namespace game::slot_machine
