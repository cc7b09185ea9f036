#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "engine/animation/animator.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/signals/callback.h"
#include "game/battle/unit_animator.h"
#include "game/battle/unit_types.h"
#include "game/combat/abilities/ability_types.h"
#include "game/combat/abilities/view_spawner.h"

namespace game::battle {

struct UnitAnimationEvent {
    std::int32_t IntValue = 0;
    std::string StringValue;
};

// The character-specific part of a unit: the animated rig, its anchors and its animation events.
// Anchors are the rig's descendants named after their point type ("Top", "Bottom", "Middle" for
// the model points; "Default", "Weapon", "Ground", ... for the ability points), found once per
// instance. The animator is the rig's engine Animator (or, in tests, an IUnitAnimator component);
// its clip events for the handler "HandleAnimationEvent" become OnAnimationEvent.
class UnitModel final : public engine::scene::Component, public combat::IPoolable {
public:

    engine::signals::Callback<UnitAnimationType> OnAnimationStart;
    engine::signals::Callback<UnitAnimationType> OnAnimationFinish;
    engine::signals::Callback<const UnitAnimationEvent&> OnAnimationEvent;

    IUnitAnimator* Animator();

    // Clip events named "HandleAnimationEvent" end here.
    void HandleAnimationEvent(std::int32_t intValue, std::string_view stringValue);
    void AnimationStart(UnitAnimationType type) { OnAnimationStart(type); }
    void AnimationFinish(UnitAnimationType type) { OnAnimationFinish(type); }

    // Null when the rig has no such anchor (or it was destroyed).
    engine::scene::Transform* GetPointByType(UnitModelPointType type);
    engine::scene::Transform* GetAbilityAffectPointByType(combat::AbilityAffectPointType type);

    // IPoolable. Leaving the pool resets the animator to its defaults; going back clears the
    // pool and every subscriber of the three events.
    void OnSpawned(combat::IMemoryPool& memoryPool) override;
    void OnDespawned() override;
    void Despawn() override;
    bool IsSpawned() const { return _pool != nullptr; }
    void OnDestroy() override;

private:
    // The engine's animator as a unit drives it.
    class EngineAnimator final : public IUnitAnimator {
    public:
        engine::animation::Animator* animator = nullptr;
        void SetTrigger(const AnimatorParameter& p) override { animator->SetTrigger(p.hash); }
        void SetBool(const AnimatorParameter& p, bool v) override { animator->SetBool(p.hash, v); }
        void SetInteger(const AnimatorParameter& p, std::int32_t v) override { animator->SetInteger(p.hash, v); }
        void SetFloat(const AnimatorParameter& p, float v) override { animator->SetFloat(p.hash, v); }
        void Reset() override { animator->Reset(); }
    };
    void FindAnchors();

    EngineAnimator _engineAnimator;
    engine::signals::Connection _clipEvents;
    combat::IMemoryPool* _pool = nullptr;
    bool _anchorsFound = false;
    engine::scene::Ref<engine::scene::SceneObject> _animatorObject;
    IUnitAnimator* _animator = nullptr;
    std::array<engine::scene::Ref<engine::scene::SceneObject>, 3> _modelPoints;
    std::array<engine::scene::Ref<engine::scene::SceneObject>, 11> _abilityAffectPoints;
};

}  // namespace game::battle
