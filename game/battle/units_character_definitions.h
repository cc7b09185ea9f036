/*
 * Adapts UnitsConfig to the interface the character window reads, so that the window depends on
 * ids and plain results and not on the battle's asset types. The config arrives by injection and
 * is held by reference: it must outlive this object. Lookups go through UnitsConfig::Find, and Has
 * is the one call that tells a missing definition from an empty answer.
 */
#pragma once
#include "engine/di/inject.h"
#include "game/battle/units_config.h"
#include "game/ui/character_info/i_character_definitions.h"

namespace game::battle {

// The character window's view of the unit definitions.
class UnitsCharacterDefinitions final : public ui::ICharacterDefinitions {
public:
    using Inject = engine::di::Inject<const UnitsConfig&>;
    using Interfaces = engine::di::Interfaces<ui::ICharacterDefinitions>;
    explicit UnitsCharacterDefinitions(const UnitsConfig& units) : _units(units) {}

    bool Has(std::string_view id) const override { return _units.Find(id) != nullptr; }
    std::string UnitName(std::string_view id) const override;
    model::ClassType UnitClass(std::string_view id) const override;
    std::vector<combat::UnitAbility> GetAllAbilities(std::string_view id) const override;
    std::vector<combat::UnitAbility> GetAllAbilities(std::string_view id, int tier, bool addAutoAttack) const override;
    std::vector<combat::UnitAbility> GetAllAbilitiesPerTier(std::string_view id, int tier) const override;
    std::vector<combat::UnitAbility> GetActiveAbilities(std::string_view id) const override;

private:
    const UnitsConfig& _units;
};

}  // namespace game::battle
