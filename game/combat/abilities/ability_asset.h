#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/combat/abilities/ability_description.h"
#include "game/combat/abilities/ability_types.h"
#include "game/combat/abilities/view_spawner.h"
#include "game/combat/stats/stat_modification.h"

namespace game::combat {

class AbilityAbstract;
class AbilityAsset;
class IAbilityEntry;

using AbilityAssetPtr = std::shared_ptr<const AbilityAsset>;

// Another definition that a definition names (a composite's sub-ability), by its name, with the
// JSON pointer of the field that names it (for errors).
struct AbilityReference {
    std::string name;
    std::string pointer;
};

// A view template a definition uses, with the JSON pointer of the field that names it.
struct ViewTemplateUse {
    ViewTemplate view;
    std::string pointer;
    bool isEffect = true;  // a visual effect (played and given back when done), not a projectile
};

// One visual stage of an ability.
struct AbilityImplementationStage {
    AbilityAffectTargetType affectTargetType = AbilityAffectTargetType::Caster;
    AbilityAffectPointType castAffectPointType = AbilityAffectPointType::Default;
    AbilityAffectPointType targetAffectPointType = AbilityAffectPointType::Default;
    ViewTemplate vfxView;  // may be empty
};

// Per-unit parameters of one ability, listed on the unit's definition.
struct AbilityData {
    AbilityID id = AbilityID::BaseAttack;
    float speedMultiplier = 1;  // playback speed of the unit's ability animation; above 0
};

// The designer-set values every ability definition has. Kept apart from AbilityAsset so that a
// loader can fill them before it knows which kind of asset to make.
struct AbilityAssetValues {
    std::string name;  // the definition's name (its file name), for logs
    std::vector<AbilityImplementationStage> implementationStages;
    StatModificationList stats;  // the ability's own contribution
    ElementType elementType = ElementType::Earth;
    float cooldown = 0;  // seconds
    std::string icon;    // sprite name shown in the interface
    AbilityDescription description;
};

// The base of every ability definition. Each kind derives its own asset class whose GetAbility
// makes the matching instance. Assets are owned through shared_ptr (instances keep theirs alive).
class AbilityAsset : public std::enable_shared_from_this<AbilityAsset> {
public:
    explicit AbilityAsset(AbilityAssetValues values) : _values(std::move(values)) {}
    virtual ~AbilityAsset() = default;
    AbilityAsset(const AbilityAsset&) = delete;
    AbilityAsset& operator=(const AbilityAsset&) = delete;

    // A new instance of this asset's kind, owned by `entry`, with the unit's data for it.
    virtual std::shared_ptr<AbilityAbstract> GetAbility(IAbilityEntry& entry, const AbilityData& data) const = 0;

    const std::string& Name() const { return _values.name; }
    const std::vector<AbilityImplementationStage>& ImplementationStages() const { return _values.implementationStages; }
    const StatModificationList& Stats() const { return _values.stats; }
    ElementType Element() const { return _values.elementType; }
    float Cooldown() const { return _values.cooldown; }
    const std::string& Icon() const { return _values.icon; }
    const AbilityDescription& Description() const { return _values.description; }

    // The definitions this one names, for the loader's second pass (none here).
    virtual const std::vector<AbilityReference>& References() const;
    // The loader's second pass: the assets References() names, in its order. Done once, before
    // the first GetAbility.
    virtual void ResolveReferences(std::vector<AbilityAssetPtr> /*assets*/) {}
    // How many Affect events one use needs from the unit's clip to hit and be realized; with
    // fewer the unit stays in its ability state. One here; kinds that hit once per Affect more.
    virtual int AffectEventsNeeded() const { return 1; }
    // Whether an Affect beyond those it needs, arriving before it is realized, makes it act
    // again (a second projectile): then its clip must carry exactly AffectEventsNeeded. An
    // instant hit is realized at its Affect, so later ones find nothing to do.
    virtual bool ActsAgainOnExtraAffects() const { return false; }
    // Every view template it uses: here, the stages' effects.
    virtual void CollectViewTemplates(std::vector<ViewTemplateUse>& out) const;

protected:
    std::shared_ptr<const AbilityAsset> Self() const { return shared_from_this(); }

private:
    AbilityAssetValues _values;
};

}  // namespace game::combat
