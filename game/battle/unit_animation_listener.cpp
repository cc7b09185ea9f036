/*
 * Turns the progress of an animator state into start and finish calls on the unit's model.
 * Entering the state sets _isActive and reports the start; the first update at or past the end
 * clears it and reports the finish, so the two calls alternate.
 */
#include "game/battle/unit_animation_listener.h"

#include "engine/animation/animator.h"
#include "engine/data/field.h"
#include "game/battle/unit_model.h"
#include "game/battle/unit_view.h"

namespace game::battle {

void UnitAnimationListener::FromRecord(const engine::data::Field& fields) {
    if (!fields.Valid()) fields.Fail("a UnitAnimationListener needs its \"_unitAnimationType\"");
    fields.RejectUnknown({"_unitAnimationType"});
    _unitAnimationType = fields.Get<UnitAnimationType>("_unitAnimationType");
}

UnitModel* UnitAnimationListener::Model(engine::animation::Animator& animator) {
    // An empty reference is looked up again on the next call, so a model that is missing now or
    // destroyed later can still be found.
    if (!_unitModel) {
        UnitModel* model = nullptr;
        if (auto* view = animator.GetComponentInParent<UnitView>(true)) model = view->Model();
        if (model == nullptr) model = animator.GetComponentInParent<UnitModel>(true);
        _unitModel = engine::scene::Ref<UnitModel>(model);
    }
    return _unitModel.Get();
}

void UnitAnimationListener::OnStateEnter(engine::animation::Animator& animator,
                                         const engine::animation::AnimatorStateInfo&) {
    if (_isActive) return;
    _isActive = true;
    if (UnitModel* model = Model(animator)) model->AnimationStart(_unitAnimationType);
}

void UnitAnimationListener::OnStateUpdate(engine::animation::Animator& animator,
                                          const engine::animation::AnimatorStateInfo& info) {
    // With updates at 0.98, 1.03 and 1.07, the second reports the finish and the third is ignored
    // because the flag is already cleared.
    if (!_isActive || info.normalizedTime < 1.0f) return;
    _isActive = false;
    if (UnitModel* model = Model(animator)) model->AnimationFinish(_unitAnimationType);
}

void RegisterBattleAnimationBehaviours(engine::animation::StateBehaviourRegistry& registry) {
    registry.Register<UnitAnimationListener>("UnitAnimationListener");
}

}  // namespace game::battle
