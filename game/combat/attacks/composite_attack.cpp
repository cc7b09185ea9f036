/*
 * Builds the sub-abilities of a composite and holds the activation, empty-case and name-resolution
 * steps its kinds share.
 */
#include "game/combat/attacks/composite_attack.h"

#include <stdexcept>

#include "engine/log/log.h"
#include "game/combat/log_texts.h"

namespace game::combat {

CompositeAttack::CompositeAttack(IAbilityEntry& entry, const AbilityData& data,
                                 std::shared_ptr<const CompositeAttackAsset> asset)
    : AbilityAbstract(entry, data, asset) {
    // Null sub-assets are skipped, so the list may be shorter than SubAssets() or even empty,
    // which CompleteWhenEmpty handles. The composite is still under construction when it is passed
    // on as the entry.
    for (const AbilityAssetPtr& sub : asset->SubAssets())
        if (sub) _abilities.push_back(sub->GetAbility(*this, data));
}

void CompositeAttack::AbilityActivate(AbilityAbstract* ability) {
    if (ability == nullptr) return;
    _current = ability;
    ability->Activate();
}

bool CompositeAttack::CompleteWhenEmpty() {
    if (!_abilities.empty()) return false;
    engine::log::Error(log_texts::kCompositeWithoutSubAbility, Asset().Name());
    Owner().AbilityRealized(this);
    return true;
}

const std::vector<AbilityAssetPtr>& CompositeAttackAsset::SubAssets() const {
    // Keeps unresolved names apart from a resolved but empty list.
    if (!_resolved) throw std::logic_error("ability '" + Name() + "' is used before the abilities it names were found");
    return _subAssets;
}

}  // namespace game::combat
