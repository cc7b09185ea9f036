#pragma once
#include <vector>

#include "engine/ui/geometry.h"
#include "game/slot_machine/sm_activity_asset.h"

namespace game::slot_machine {

// Which combination effects a landed combination shows. Ability symbols are grouped by element,
// currency symbols by currency; each group is named by its first symbol. A group of a soft
// currency shows the machine-wide (maximum) effect from minComboType symbols on, any other group
// from maxComboType on; every group of at least minComboType shows the effect on its reels too.
struct SMComboEffectPlay {
    SMActivity symbol = nullptr;
    int count = 0;
    bool maximum = false;
    bool row = false;
};

// Ability groups first, then currency groups, each in order of first appearance; groups that
// show nothing are left out.
std::vector<SMComboEffectPlay> PlanComboEffects(const ActivityList& combination, ComboType minComboType,
                                                ComboType maxComboType);

// The tint of a symbol's icon and of its effects: its element's or its currency's colour.
engine::ui::Color SymbolColour(SMActivity symbol);

}  // namespace game::slot_machine
