/*
 * Turns animation events into hits and effects. An Affect event applies the effects to the targets
 * the kind chooses and then reports to the entry; a Visualize event spawns a view for one stage
 * and leaves the hit alone. The kinds differ in Affect and in VisualizedTarget, while the event
 * dispatch and the spawning are shared.
 */
#include "game/combat/attacks/instant_attack.h"

namespace game::combat {

void InstantAttack::HandleEvent(const AbilityEvent& abilityEvent) {
    switch (abilityEvent.Type) {
        case AbilityEventType::Affect:
            Affect();
            break;
        case AbilityEventType::Visualize:
            Visualize(abilityEvent.ImplementationIndex);
            break;
        case AbilityEventType::None:
            break;
    }
}

IAbilityEffectsHandler* InstantAttack::VisualizedTarget() const { return FirstTarget(); }

// The report is sent even when there is no target, so whoever waits for this attack is not left
// waiting.
void InstantAttack::Affect() {
    if (IAbilityEffectsHandler* target = FirstTarget()) target->ApplyEffects(GetAbilityEffects());
    AbilityEntry().AbilityRealized(this);
}

void InstantAttack::Visualize(std::int32_t stageIndex) {
    const auto& stages = Asset().ImplementationStages();
    // The sign is tested before the cast, which would turn -1 into a huge index. With two stages,
    // 0 and 1 pass and 2 is ignored.
    if (stageIndex < 0 || static_cast<std::size_t>(stageIndex) >= stages.size()) return;
    const AbilityImplementationStage& stage = stages[static_cast<std::size_t>(stageIndex)];
    if (stage.vfxView.Empty()) return;
    Vec3 position;
    if (stage.affectTargetType == AbilityAffectTargetType::Target) {
        IAbilityEffectsHandler* target = VisualizedTarget();
        if (target == nullptr) return;
        position = target->GetAffectPoint(stage.targetAffectPointType);
    } else {
        IAbilityCaster* caster = AbilityEntry().Caster();
        if (caster == nullptr) return;
        position = caster->GetCastPoint(stage.castAffectPointType);
    }
    if (IPooledView* view = AbilityEntry().Spawn(stage.vfxView, position, Quat::Identity())) view->Play();
}

void MassInstantAttack::Affect() {
    // Copied: a hit may end a unit's turn and change the owner's targets.
    const TargetList targets = AbilityEntry().Targets();
    if (!targets.empty()) {
        // Built once before the first hit, so what that hit changes cannot alter what later
        // targets receive.
        const EffectList effects = GetAbilityEffects();
        for (IAbilityEffectsHandler* target : targets)
            if (target != nullptr) target->ApplyEffects(effects);
    }
    AbilityEntry().AbilityRealized(this);
}

// The draw happens here and not at the Affect, so an effect shown before the hit appears at the
// unit that will be hit. Without targets nothing is drawn and the shared generator does not
// advance.
void RandomInstantAttack::Activate() {
    const TargetList& targets = AbilityEntry().Targets();
    _randomTarget = targets.empty() ? nullptr
                                    : targets[static_cast<std::size_t>(
                                          _random->Range(0, static_cast<int>(targets.size())))];
    InstantAttack::Activate();
}

void RandomInstantAttack::Affect() {
    if (_randomTarget != nullptr) _randomTarget->ApplyEffects(GetAbilityEffects());
    AbilityEntry().AbilityRealized(this);
}

}  // namespace game::combat
