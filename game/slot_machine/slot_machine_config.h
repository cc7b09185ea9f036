#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/data/field.h"
#include "game/slot_machine/sm_activity_asset.h"
#include "game/slot_machine/sm_activity_types.h"

namespace game::slot_machine {

// One bet level: offered while the player holds more than `energy`.
struct SpinMultiplier {
    std::int32_t spinMultiplier = 1;
    std::int32_t energy = 0;
};

// The weight of one combination size.
struct ComboChance {
    ComboType type = ComboType::Combo1;
    float chance = 0;
};

// A symbol with its weight, in the designer's order.
using ActivityChances = std::vector<std::pair<SMActivity, float>>;

// The slot machine's designer values (data/config/slot_machine_config.json). Symbols are named by
// their file names in data/slot/symbols; the library they come from must outlive the config,
// which keeps it.
//
//   rowsCount                  reels, and so symbols per spin
//   spinEnergyPrice            energy per spin at bet 1
//   energyRestoreAmount        read by no rule
//   spinMultiplierBlock        the bet levels [{"spinMultiplier": 1, "energy": 0}, ...]
//   spinMaxMultiplier          the highest bet
//   spinHoldTimeToAuto         seconds a press on the spin button lasts to switch auto-spin on
//   useAutoAttack              units without an ability symbol use their base attack
//   useJointRows               every row shows every symbol of the team (else one row per unit)
//   generalActivities          the currency symbols every row shows
//   generalActivitiesChances   {"symbol": weight}, in the order of generalActivities
//   generalComboChances        [{"type": "Combo1", "chance": 70}, ...] for currency combinations
//   abilitiesActivities        the ability symbols; per element the first one is used
//   abilitiesActivitiesChances {"symbol": weight}, read by no rule
//   abilitiesComboChances      as generalComboChances, for ability combinations
//   comboMultiplierMatrix      [[...3 grades...] per count of equal symbols]
//   viewTemplate               optional: the template of the drawn machine
struct SlotMachineConfig {
    std::int32_t rowsCount = 3;
    std::string viewTemplate;
    std::int32_t spinEnergyPrice = 1;
    std::int32_t energyRestoreAmount = 50;
    std::vector<SpinMultiplier> spinMultiplierBlock;
    std::int32_t spinMaxMultiplier = 1;
    float spinHoldTimeToAuto = 0;
    bool useAutoAttack = true;
    bool useJointRows = true;
    ActivityList generalActivities;
    ActivityChances generalActivitiesChances;
    std::vector<ComboChance> generalComboChances;
    ActivityList abilitiesActivities;
    ActivityChances abilitiesActivitiesChances;
    std::vector<ComboChance> abilitiesComboChances;
    std::vector<std::vector<float>> comboMultiplierMatrix;
    std::shared_ptr<const SymbolLibrary> symbols;

    // comboMultiplierMatrix[count - 1][grade - 1]; std::out_of_range outside the matrix.
    float ComboMultiplier(int count, int grade) const;
    // The first ability symbol of that element, or null.
    SMActivity AbilitySymbol(combat::ElementType element) const;

    // Reads the shape and resolves the symbols' names; a field that cannot be read, or a name
    // with no symbol, is an engine::data::DataError. What the values must satisfy besides is
    // CheckSlotMachineConfig's.
    static SlotMachineConfig FromRecord(const engine::data::Field& root, std::shared_ptr<const SymbolLibrary> symbols);
};

}  // namespace game::slot_machine
