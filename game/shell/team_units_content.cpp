/*
 * Answers the team screen's questions by looking a unit up by id and reading its asset. Both
 * queries go through Asset, so an unknown id throws from either.
 */
#include "game/shell/team_units_content.h"

#include <fmt/format.h>

#include <stdexcept>

#include "game/ui/team/log_texts.h"

namespace game::shell {

const battle::UnitAsset& TeamUnitsContent::Asset(std::string_view id) const {
    const battle::UnitAsset* asset = _units.Find(id);
    if (!asset) throw std::runtime_error(fmt::format(fmt::runtime(ui::team::log_texts::kNoUnitAsset), id));
    return *asset;
}

// The reference points into the unit asset, not to a copy.
const std::string& TeamUnitsContent::Portrait(std::string_view id) const { return Asset(id).unitPortrait; }

std::vector<combat::ElementType> TeamUnitsContent::UnlockedElements(std::string_view id, int tier) const {
    std::vector<combat::ElementType> elements;
    // Abilities without an asset are skipped; order and repeated elements are kept.
    for (const auto& ability : Asset(id).GetAllAbilities(tier, false)) {
        if (ability.asset) elements.push_back(ability.asset->Element());
    }
    return elements;
}

}  // namespace game::shell
