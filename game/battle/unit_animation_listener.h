#pragma once
#include "engine/animation/state_behaviour.h"
#include "engine/scene/ref.h"
#include "game/battle/unit_types.h"

namespace game::battle {

class UnitModel;

// On an animator state of a unit model (controller files: {"type": "UnitAnimationListener",
// "fields": {"_unitAnimationType": "Die"}}): reports the state's start on entering it and its
// finish when the state's normalised time reaches 1, once per entry (a looping state reports
// the end of its first pass).
class UnitAnimationListener final : public engine::animation::StateBehaviour {
public:
    void FromRecord(const engine::data::Field& fields) override;
    void OnStateEnter(engine::animation::Animator& animator, const engine::animation::AnimatorStateInfo& info) override;
    void OnStateUpdate(engine::animation::Animator& animator, const engine::animation::AnimatorStateInfo& info) override;

    UnitAnimationType Type() const { return _unitAnimationType; }

private:
    UnitModel* Model(engine::animation::Animator& animator);

    UnitAnimationType _unitAnimationType = UnitAnimationType::Attack;
    bool _isActive = false;
    engine::scene::Ref<UnitModel> _unitModel;
};

// The battle's behaviour types for controller files.
void RegisterBattleAnimationBehaviours(engine::animation::StateBehaviourRegistry& registry);

}  // namespace game::battle
