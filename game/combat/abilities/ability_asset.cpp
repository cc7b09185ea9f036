/*
 * Supplies the defaults for ability definitions: no references, and one view template use per
 * stage that has an effect. The pointers keep the original stage index even when earlier stages
 * are skipped.
 */
#include "game/combat/abilities/ability_asset.h"

namespace game::combat {

const std::vector<AbilityReference>& AbilityAsset::References() const {
    static const std::vector<AbilityReference> none;
    return none;
}

void AbilityAsset::CollectViewTemplates(std::vector<ViewTemplateUse>& out) const {
    const auto& stages = ImplementationStages();
    for (std::size_t i = 0; i < stages.size(); ++i)
        if (!stages[i].vfxView.Empty()) out.push_back({stages[i].vfxView, "/stages/" + std::to_string(i) + "/vfx", true});
}

}  // namespace game::combat
