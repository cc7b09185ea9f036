#pragma once
#include <vector>

#include "engine/data/data_error.h"
#include "game/slot_machine/sm_activity_asset.h"

namespace game::slot_machine {

// The reels find a symbol by its icon, so two symbols with one icon would stop on whichever of
// them comes first on the reel: one problem ("slot/symbols/<later>.json: /icon") per symbol that
// repeats an earlier symbol's icon, in name order.
std::vector<engine::data::DataError> CheckReelIcons(const SymbolLibrary& symbols);

}  // namespace game::slot_machine
