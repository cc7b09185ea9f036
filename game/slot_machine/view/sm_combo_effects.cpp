/*
 * Decides which effects a landed combination earns and which colour a symbol has. It touches no
 * scene objects: the view takes the returned plays and does the flashing.
 */
#include "game/slot_machine/view/sm_combo_effects.h"

namespace game::slot_machine {

namespace {

// Both symbols must be non-null; the caller skips empty ones first.
bool SameGroup(SMActivity a, SMActivity b) {
    if (a->type != b->type) return false;
    return a->IsAbility() ? a->elementType == b->elementType : a->currency == b->currency;
}

}  // namespace

// With thresholds 2 and 3, Fire, Soft, Fire gives a Fire group of 2, which earns the row effect
// only, and a Soft group of 1, which is dropped. Soft, Soft, Fire gives one play, Soft, with both
// effects.
std::vector<SMComboEffectPlay> PlanComboEffects(const ActivityList& combination, ComboType minComboType,
                                                ComboType maxComboType) {
    std::vector<SMComboEffectPlay> groups;
    for (bool abilities : {true, false}) {
        // Groups of the current pass start here, so the currency pass doesn't search the ability
        // groups.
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
        // Either flag is enough, as a maxComboType below minComboType can give the maximum effect
        // without the row effect.
        if (g.maximum || g.row) plays.push_back(g);
    }
    return plays;
}

// An empty symbol gets opaque white, which leaves an image's own colours unchanged.
engine::ui::Color SymbolColour(SMActivity s) {
    if (!s) return {1, 1, 1, 1};
    if (s->IsCurrency()) {
        switch (s->currency) {
            case model::CurrencyType::Soft: return {1.0f, 0.85f, 0.3f, 1};
            case model::CurrencyType::Energy: return {0.4f, 0.9f, 1.0f, 1};
            case model::CurrencyType::Hard: return {0.8f, 0.5f, 1.0f, 1};
        }
    }
    switch (s->elementType) {
        case combat::ElementType::Fire: return {1.0f, 0.45f, 0.2f, 1};
        case combat::ElementType::Water: return {0.3f, 0.6f, 1.0f, 1};
        case combat::ElementType::Earth: return {0.55f, 0.85f, 0.35f, 1};
        case combat::ElementType::Darkness: return {0.6f, 0.35f, 0.85f, 1};
        case combat::ElementType::Wind: return {0.75f, 1.0f, 0.85f, 1};
        case combat::ElementType::Lightning: return {1.0f, 1.0f, 0.45f, 1};
    }
    return {1, 1, 1, 1};
}

}  // namespace game::slot_machine
