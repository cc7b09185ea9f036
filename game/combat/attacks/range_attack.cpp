/*
 * Turns the ability's animation events into a projectile shot and, later, a hit. An Affect event
 * picks the target, fixes the list of units to hit with a life watch for each, and gives the
 * projectile view a release callback that ends in Land, where effects are applied and the ability
 * is reported realized. The two subclasses change only who is flown to or who is hit, through
 * ProjectileTarget and LandingTargets; shooting and landing are common. When no view can be
 * spawned the same callback runs at once, so both ways complete alike.
 */
#include "game/combat/attacks/range_attack.h"

#include "engine/log/log.h"
#include "game/combat/log_texts.h"

namespace game::combat {
namespace {

// Where a projectile flies with no target: this far along the world's forward axis.
constexpr Vec3 kForwardWithoutTarget{0, 0, 100};

}  // namespace

// `asset` is copied into the base rather than moved, because the next initializer still
// dereferences it. It must not be null.
RangeAttack::RangeAttack(IAbilityEntry& entry, const AbilityData& data, std::shared_ptr<const RangeAttackAsset> asset)
    : AbilityAbstract(entry, data, asset), _rangeAsset(*asset) {}

void RangeAttack::HandleEvent(const AbilityEvent& abilityEvent) {
    switch (abilityEvent.Type) {
        case AbilityEventType::Affect:
            SpawnProjectile();
            break;
        case AbilityEventType::Visualize:
            Visualize(abilityEvent.ImplementationIndex);
            break;
        case AbilityEventType::None:
            break;
    }
}

IAbilityEffectsHandler* RangeAttack::ProjectileTarget() { return FirstTarget(); }

// The life is recorded at the shot, so that Land can tell the unit aimed at from a later use of
// the same pooled object.
std::vector<RangeAttack::LandingTarget> RangeAttack::LandingTargets(IAbilityEffectsHandler* flownTo) {
    if (flownTo == nullptr) return {};
    return {LandingTarget{flownTo, flownTo->Life()}};
}

const ProjectileParams* RangeAttack::ParamsForCombo() const {
    const auto& projectiles = _rangeAsset.Projectiles();
    if (projectiles.empty()) return nullptr;
    const int combo = AbilityEntry().ComboValue();
    // Combo values count from 1. With three entries, combo 2 flies index 1, while combo 5 is
    // logged and flies index 2, and combo 0 is logged and flies index 0. Testing for values below
    // 1 first keeps a negative one out of the unsigned cast.
    if (combo < 1 || static_cast<std::size_t>(combo) > projectiles.size()) {
        engine::log::Error(log_texts::kProjectileIndexPastList, Asset().Name(), combo, projectiles.size());
        return combo < 1 ? &projectiles.front().projectileParams : &projectiles.back().projectileParams;
    }
    return &projectiles[static_cast<std::size_t>(combo - 1)].projectileParams;
}

void RangeAttack::SpawnProjectile() {
    // Asked once and passed on to LandingTargets: for RandomRangeAttack each call is a new draw,
    // so a second call could hit a unit other than the one flown to.
    IAbilityEffectsHandler* target = ProjectileTarget();
    std::vector<LandingTarget> landing = LandingTargets(target);
    const LifeWatch ownerLife = AbilityEntry().Life();
    ProjectileData data;
    IAbilityCaster* caster = AbilityEntry().Caster();
    const auto& stages = Asset().ImplementationStages();
    // Without a caster the projectile starts and ends at the target's point; with neither, both
    // positions keep the defaults of ProjectileData.
    if (caster != nullptr) {
        data.InitPosition = stages.empty() ? caster->GetCastPoint() : caster->GetCastPoint(stages.front().castAffectPointType);
        data.FinalPosition = target != nullptr ? target->GetAffectPoint() : caster->GetCastPoint() + kForwardWithoutTarget;
    } else if (target != nullptr) {
        data.InitPosition = data.FinalPosition = target->GetAffectPoint();
    }
    // `this` is touched only while the owner's life lasts: a landing can come after the unit was
    // given back and set up for someone else, with other ability instances.
    data.ReleaseCallback = [this, ownerLife, asset = AssetPtr(), landing = std::move(landing)] {
        if (!ownerLife.Alive()) {
            // The captured shared pointer keeps the asset alive for this message, so its name is
            // read without going through `this`.
            engine::log::Warning(log_texts::kLandingForPastLife, asset->Name());
            return;
        }
        Land(landing);
    };

    const ProjectileParams* params = ParamsForCombo();
    // The view is null both when the asset lists no projectiles and when the spawn itself yields
    // nothing; the two share the branch below.
    IPooledView* view = params != nullptr ? AbilityEntry().Spawn(params->projectileView) : nullptr;
    if (view == nullptr) {
        // Nothing to fly: the hit lands at once, so the ability still completes.
        engine::log::Error(log_texts::kProjectileNotSpawned, Asset().Name(),
                           params != nullptr ? params->projectileView.name : std::string("(none)"));
        // This runs inside the current call, so the effects are applied and AbilityRealized is
        // called before SpawnProjectile returns.
        data.ReleaseCallback();
        return;
    }
    view->SetParams(*params);
    view->Shoot(data);
}

void RangeAttack::Land(const std::vector<LandingTarget>& targets) {
    bool any = false;
    // Effects are built only if somebody is left to take them, and once for the whole list, so all
    // targets get the same values.
    for (const LandingTarget& t : targets) any = any || (t.target != nullptr && t.life.Alive());
    if (any) {
        const EffectList effects = GetAbilityEffects();
        // Lives are tested again for each target, since applying the effects to one may end the
        // life of another further down the list.
        for (const LandingTarget& t : targets)
            if (t.target != nullptr && t.life.Alive()) t.target->ApplyEffects(effects);
    }
    // Reported even when nobody was hit; otherwise a shot without a living target would never
    // complete the ability.
    AbilityEntry().AbilityRealized(this);
}

void RangeAttack::Visualize(std::int32_t stageIndex) {
    const auto& stages = Asset().ImplementationStages();
    // An index outside the stage list is ignored silently. The negative test must precede the
    // cast, which would turn -1 into a huge unsigned value.
    if (stageIndex < 0 || static_cast<std::size_t>(stageIndex) >= stages.size()) return;
    const AbilityImplementationStage& stage = stages[static_cast<std::size_t>(stageIndex)];
    if (stage.vfxView.Empty()) return;
    Vec3 position;
    if (stage.affectTargetType == AbilityAffectTargetType::Target) {
        // The first target's own point: the stage's target point type is not used by range kinds.
        IAbilityEffectsHandler* target = FirstTarget();
        if (target == nullptr) return;
        position = target->GetAffectPoint();
    } else {
        IAbilityCaster* caster = AbilityEntry().Caster();
        if (caster == nullptr) return;
        position = caster->GetCastPoint(stage.castAffectPointType);
    }
    if (IPooledView* view = AbilityEntry().Spawn(stage.vfxView, position, Quat::Identity())) view->Play();
}

// The unit flown to is ignored: the list is taken from all current targets at the shot, so units
// targeted later are not hit. An empty list is fine, as Land still reports.
std::vector<RangeAttack::LandingTarget> MassRangeAttack::LandingTargets(IAbilityEffectsHandler*) {
    std::vector<LandingTarget> out;
    for (IAbilityEffectsHandler* t : AbilityEntry().Targets())
        if (t != nullptr) out.push_back({t, t->Life()});
    return out;
}

IAbilityEffectsHandler* RandomRangeAttack::ProjectileTarget() {
    const TargetList& targets = AbilityEntry().Targets();
    if (targets.empty()) return nullptr;
    // The index is used unchecked, which relies on Range leaving out its upper bound: with three
    // targets it must give 0, 1 or 2. The empty list returns earlier, without using up a draw.
    return targets[static_cast<std::size_t>(_random->Range(0, static_cast<int>(targets.size())))];
}

void RangeAttackAsset::CollectViewTemplates(std::vector<ViewTemplateUse>& out) const {
    AbilityAsset::CollectViewTemplates(out);
    for (std::size_t i = 0; i < _projectiles.size(); ++i) {
        const ProjectileParams& p = _projectiles[i].projectileParams;
        const std::string at = "/projectiles/" + std::to_string(i);
        // The pointers lead back to the definition's field, such as
        // "/projectiles/0/projectileView". The projectile's view is listed even when empty, since
        // a shot needs one; the optional trigger effect only when set. The last value marks
        // effects.
        out.push_back({p.projectileView, at + "/projectileView", false});
        if (!p.triggerVfx.Empty()) out.push_back({p.triggerVfx, at + "/triggerVfx", true});
    }
}

}  // namespace game::combat
