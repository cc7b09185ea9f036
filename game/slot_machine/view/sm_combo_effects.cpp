#include "game/slot_machine/view/sm_combo_effects.h"

namespace game::slot_machine {

namespace {

bool SameGroup(SMActivity a, SMActivity b) {
    if (a->type != b->type) return false;
    return a->IsAbility() ? a->elementType == b->elementType : a->currency == b->currency;
}

}  // namespace

std::vector<SMComboEffectPlay> PlanComboEffects(const ActivityList& combination, ComboType minComboType,
                                                ComboType maxComboType) {
    std::vector<SMComboEffectPlay> groups;
    for (bool abilities : {true, false}) {
        const std::size_t first = groups.size();
        for (SMActivity symbol : combination) {
            if (!symbol || symbol->IsAbility() != abilities) continue;
            bool found = false;
            for (std::size_t g = first; g < groups.size(); ++g) {
                if (SameGroup(groups[g].symbol, symbol)) {
                    ++groups[g].count;
                    found = true;
                    break;
                }
            }
            if (!found) groups.push_back({symbol, 1, false, false});
        }
    }
    const int min = static_cast<int>(minComboType);
    const int max = static_cast<int>(maxComboType);
    std::vector<SMComboEffectPlay> plays;
    for (SMComboEffectPlay& g : groups) {
        const bool soft = g.symbol->IsCurrency() && g.symbol->currency == model::CurrencyType::Soft;
        g.maximum = soft ? g.count >= min : g.count >= max;
        g.row = g.count >= min;
        if (g.maximum || g.row) plays.push_back(g);
    }
    return plays;
}

}  // namespace game::slot_machine
