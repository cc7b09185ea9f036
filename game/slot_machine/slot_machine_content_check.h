#pragma once
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "engine/data/data_error.h"
#include "engine/data/field.h"
#include "game/slot_machine/slot_machine_config.h"

namespace game::slot_machine {

// The data folder's reference of the slot machine's configuration.
inline constexpr std::string_view kSlotMachineConfigFile = "config/slot_machine_config.json";

// What a read configuration must satisfy besides its shape, each problem with the field at fault
// (`root` is the document it was read from):
//   - rowsCount from 1 to 3 (combinations go up to Combo3), a price of at least 1;
//   - a bet block that is not empty, has multipliers of at least 1 that increase strictly,
//     thresholds that never decrease, and holds spinMaxMultiplier;
//   - weights that are finite, not negative and not all zero, in every table;
//   - currency weights listing generalActivities' symbols in their order;
//   - both combo tables exactly Combo1 ... ComboN with N = rowsCount;
//   - at least rowsCount - 1 currency symbols (a one-element team needs fillers), at least one
//     ability symbol, each list of the right kind of symbol and without repeats;
//   - no Hard currency symbol (the level tables pay none), no two symbols with one icon (the reels
//     find a symbol by its icon);
//   - a combo multiplier matrix of rowsCount rows of 3 finite numbers.
std::vector<engine::data::DataError> CheckSlotMachineConfig(const engine::data::Field& root,
                                                            const SlotMachineConfig& config);

// The symbols and the configuration of a data folder, read and checked as start-up does; every
// problem found, none when the content is sound.
std::vector<engine::data::DataError> CheckSlotMachineContent(const std::filesystem::path& dataRoot);

// One ability of a unit definition, as the units' content names it.
struct UnitAbilityElement {
    std::string file;     // the unit definition's file, e.g. "config/units_config.json"
    std::string pointer;  // the ability's field in it
    std::string unitName;
    std::string abilityName;
    combat::ElementType element = combat::ElementType::Earth;
};

// Every unit ability whose element no ability symbol stands for (such an ability would never be
// chosen by a spin), each named by its unit and its ability at its own file and field. For
// check-content and start-up once the units' content is read.
std::vector<engine::data::DataError> CheckAbilityElementsHaveSymbols(const SlotMachineConfig& config,
                                                                     std::span<const UnitAbilityElement> abilities);

// Start-up's read of the configuration document `root`, with the symbols of the data folder,
// checked. Content that cannot be used logs every problem as an error and throws the first (an
// engine::data::DataError).
SlotMachineConfig ReadSlotMachineConfig(const engine::data::Field& root, const std::filesystem::path& dataRoot);

}  // namespace game::slot_machine
