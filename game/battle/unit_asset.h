#pragma once
#include <string>
#include <vector>

#include "engine/data/field.h"
#include "engine/random/random.h"
#include "game/battle/unit_types.h"
#include "game/combat/abilities/unit_abilities.h"
#include "game/combat/abilities/view_spawner.h"
#include "game/combat/content/ability_loader.h"

// Unit definitions: data/units/<id>.json, one per character or enemy id.
//
//   {
//     "unitName": "Knight",                       shown name
//     "unitClass": "Paladin",                     ClassType name
//     "unitModel": "units/knight",                the model template (templates/units/knight.json)
//     "unitPortrait": "art/icons/hero_knight.svg",
//     "deathVfx": "vfx/death_puff",               optional (none)
//     "abilitiesData": [ {"id": "BaseAttack", "speedMultiplier": 1} ],
//     "autoAttack": {"abilityID": "BaseAttack", "asset": "basic_strike", "tier": 0},
//     "abilities": [ {"abilityID": "ActiveAbility1", "asset": "flame_wave", "tier": 0} ],
//     "passiveAbilities": [ {"abilityID": "PassiveAbility1", "asset": "iron_skin", "tier": 2} ]
//   }
//
// "asset" names a definition of data/abilities; tiers are zero-based, 0 to 4. Rejected, naming the
// file and field: a missing or unknown field, an unknown enum name or ability definition, a tier
// outside 0..4, a speed multiplier of 0 or less, and an ability of the unit without its data.
namespace game::battle {

using combat::UnitAbility;

inline constexpr int kMaxStoredTier = 4;

struct UnitAsset {
    std::string name;  // the definition's name (its file name), for logs
    std::string file;  // the reference it was read from ("units/knight.json"), for messages
    combat::ViewTemplate deathVfx;
    std::string unitName;
    ClassType unitClass = ClassType::None;
    combat::ViewTemplate unitModel;
    std::string unitPortrait;
    std::vector<combat::AbilityData> abilitiesData;
    UnitAbility autoAttack;
    std::vector<UnitAbility> abilities;
    std::vector<UnitAbility> passiveAbilities;

    const std::vector<UnitAbility>& Abilities() const { return abilities; }
    const std::vector<UnitAbility>& PassiveAbilities() const { return passiveAbilities; }

    // The actives unlocked at `tier` in list order, then the base attack when asked.
    std::vector<UnitAbility> GetAllAbilities(int tier, bool addAutoAttack) const;
    std::vector<UnitAbility> GetActiveAbilities(int tier, bool addAutoAttack) const;
    std::vector<UnitAbility> GetPassiveAbilities(int tier) const;
    // Actives then passives unlocked at `tier`.
    std::vector<UnitAbility> GetAllAbilitiesPerTier(int tier) const;
    // Actives, passives, then the base attack, whatever their tier.
    std::vector<UnitAbility> GetAllAbilities() const;
    // One of GetAllAbilities(0, true), drawn uniformly (one integer draw); with none, a warning
    // and an empty ability (BaseAttack, no asset, tier 0).
    UnitAbility GetRandomAbility(engine::random::IRandom& random) const;

    // Every ability point its definitions' stages use, on the caster or the target side.
    std::vector<combat::AbilityAffectPointType> UsedAffectPoints() const;
};

// Reads one definition document; ability names are looked up in `abilities`.
UnitAsset ReadUnitAsset(const engine::data::Field& root, std::string name,
                        const combat::content::AbilityLibrary& abilities);

}  // namespace game::battle
