#pragma once
#include "engine/di/inject.h"
#include "engine/random/random.h"
#include "game/slot_machine/slot_machine_config.h"
#include "game/slot_machine/slot_machine_error.h"

namespace game::slot_machine {

// Draws the symbols of one spin: first the size of the combination, then its symbol, then
// distinct fillers. Draws, in order:
//   1. one weighted draw of the ability combination size among the first k entries of
//      abilitiesComboChances, k being how often the most frequent element occurs (capped at the
//      table's length);
//   2. an ability combination (size 2 or more): one uniform pick among the elements that occur at
//      least that often; otherwise a weighted draw of the currency combination size, then a
//      uniform pick of any symbol (size 1) or a weighted pick of a currency symbol;
//   3. one uniform pick per filler (again while a pick hits a symbol already drawn).
// The symbols come out combination first; arranging them over the rows is the controller's.
class SMActivityGenerator {
public:
    using Inject = engine::di::Inject<SlotMachineConfig&, engine::random::IRandom&>;

    SMActivityGenerator(const SlotMachineConfig& config, engine::random::IRandom& random)
        : _config(config), _random(random) {}

    // Exactly rowsCount symbols. Throws SlotMachineError when allActivities holds no ability
    // symbol, when a table gives nothing to draw, or when too few distinct symbols are left for
    // the fillers.
    ActivityList GenerateActivities(std::span<const SMActivity> allActivities) const;

    engine::random::IRandom& Random() const { return _random; }
    const SlotMachineConfig& Config() const { return _config; }

private:
    const SlotMachineConfig& _config;
    engine::random::IRandom& _random;
};

}  // namespace game::slot_machine
