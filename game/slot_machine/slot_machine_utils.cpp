/*
 * Weighted choice of one combination entry: the chances are copied into a plain list of floats,
 * and the index drawn from that list picks the entry.
 */
#include "game/slot_machine/slot_machine_utils.h"

#include <array>
#include <vector>

#include "game/slot_machine/base_utils.h"

namespace game::slot_machine {

// The reference returned points into the caller's table, so it lives only as long as that table.
const ComboChance& SlotMachineUtils::GetRandomCombo(std::span<const ComboChance> chances,
                                                    engine::random::IRandom& random) {
    if (chances.empty()) throw SlotMachineError("A combination drawn from an empty table");
    // Tables hold one entry per combination size, so a small buffer on the stack does.
    std::array<float, 8> small{};
    std::vector<float> large;
    std::span<float> weights;
    // `weights` views whichever buffer is used: 8 entries still fit the array, 9 go to the vector.
    if (chances.size() <= small.size()) {
        weights = std::span<float>(small.data(), chances.size());
    } else {
        large.resize(chances.size());
        weights = large;
    }
    for (std::size_t i = 0; i < chances.size(); ++i) weights[i] = chances[i].chance;
    return chances[static_cast<std::size_t>(BaseUtils::GetRandomIndexByChanges(weights, random))];
}

}  // namespace game::slot_machine
