/*
 * Adapts the battle unit definitions to the interface the team screen uses, holding no unit data
 * of its own.
 */
#pragma once
#include "engine/di/inject.h"
#include "game/battle/units_config.h"
#include "game/ui/team/i_team_units_content.h"

namespace game::shell {

// The team screen's view of the unit definitions.
class TeamUnitsContent final : public ui::team::ITeamUnitsContent {
public:
    using Inject = engine::di::Inject<const battle::UnitsConfig&>;
    using Interfaces = engine::di::Interfaces<ui::team::ITeamUnitsContent>;
    explicit TeamUnitsContent(const battle::UnitsConfig& units) : _units(units) {}

    const std::string& Portrait(std::string_view id) const override;
    std::vector<combat::ElementType> UnlockedElements(std::string_view id, int tier) const override;

private:
    // Never returns a missing unit: it throws std::runtime_error when the id is not found.
    const battle::UnitAsset& Asset(std::string_view id) const;

    // Held by reference, so the config must outlive this object.
    const battle::UnitsConfig& _units;
};

}  // namespace game::shell
