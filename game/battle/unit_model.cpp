/*
 * Connects a unit's pooled model to the scene objects below it: named anchor points, and the
 * animator with its clip events. Both are looked up on first use and kept while the model goes in
 * and out of its pool. OnSpawned resets the animator and remembers the pool, and OnDespawned drops
 * the pool and all listeners, so each use starts without traces of the last.
 */
#include "game/battle/unit_model.h"

#include <functional>

namespace game::battle {

namespace {

// Searches depth first, the object before its children, and stops at the first match. A match
// nested under the first child therefore wins over one that is itself the second child.
void FindByName(engine::scene::SceneObject& object, std::string_view name,
                engine::scene::Ref<engine::scene::SceneObject>& out) {
    if (out) return;
    if (object.Name() == name) {
        out = engine::scene::Ref<engine::scene::SceneObject>(object);
        return;
    }
    const engine::scene::Transform& t = object.Transform();
    for (std::size_t i = 0; i < t.ChildCount(); ++i) FindByName(t.GetChild(i).GameObject(), name, out);
}

}  // namespace

void UnitModel::FindAnchors() {
    // The search runs once, even when points are missing; anchors added to the model later are not
    // picked up.
    _anchorsFound = true;
    // The model's own object is no anchor: anchors are its descendants.
    const engine::scene::Transform& t = GameObject().Transform();
    for (std::size_t i = 0; i < t.ChildCount(); ++i) {
        engine::scene::SceneObject& child = t.GetChild(i).GameObject();
        // The enum value is the array index, so every value in the name tables must be below the
        // size of its array.
        for (const auto& e : kUnitModelPointTypeNames)
            FindByName(child, e.name, _modelPoints[static_cast<std::size_t>(e.value)]);
        for (const auto& e : combat::kAbilityAffectPointTypeNames)
            FindByName(child, e.name, _abilityAffectPoints[static_cast<std::size_t>(e.value)]);
    }
}

IUnitAnimator* UnitModel::Animator() {
    // The raw pointer counts only while the object behind the reference lives; otherwise
    // everything is looked up again. When nothing is found nothing is kept, so the next call
    // searches again.
    if (_animator == nullptr || !_animatorObject) {
        _animator = nullptr;
        _animatorObject.Reset();
        _clipEvents.Reset();
        if (auto* engineAnimator = GameObject().GetComponentInChildren<engine::animation::Animator>(true)) {
            _engineAnimator.animator = engineAnimator;
            _animator = &_engineAnimator;
            _animatorObject = engine::scene::Ref<engine::scene::SceneObject>(engineAnimator->GameObject());
            // The handler captures this, so the subscription must end before the model does;
            // OnDestroy resets it.
            _clipEvents = engineAnimator->AddEventHandler(
                "HandleAnimationEvent", [this](const engine::animation::AnimationEvent& e) {
                    HandleAnimationEvent(e.intParameter, e.stringParameter);
                });
        } else if (auto* other = GameObject().GetComponentInChildren<IUnitAnimator>(true)) {
            _animator = other;
            _animatorObject = engine::scene::Ref<engine::scene::SceneObject>(GameObject());
        }
    }
    return _animator;
}

void UnitModel::OnDestroy() { _clipEvents.Reset(); }

void UnitModel::HandleAnimationEvent(std::int32_t intValue, std::string_view stringValue) {
    // The text is copied into the event, so listeners may keep it after the clip's own string is
    // gone.
    OnAnimationEvent(UnitAnimationEvent{intValue, std::string(stringValue)});
}

engine::scene::Transform* UnitModel::GetPointByType(UnitModelPointType type) {
    if (!_anchorsFound) FindAnchors();
    const auto i = static_cast<std::size_t>(type);
    // Null also covers a value outside the enum: -1 turns into a huge index and is caught here.
    if (i >= _modelPoints.size()) return nullptr;
    engine::scene::SceneObject* o = _modelPoints[i].Get();
    return o ? &o->Transform() : nullptr;
}

engine::scene::Transform* UnitModel::GetAbilityAffectPointByType(combat::AbilityAffectPointType type) {
    if (!_anchorsFound) FindAnchors();
    const auto i = static_cast<std::size_t>(type);
    if (i >= _abilityAffectPoints.size()) return nullptr;
    engine::scene::SceneObject* o = _abilityAffectPoints[i].Get();
    return o ? &o->Transform() : nullptr;
}

void UnitModel::OnSpawned(combat::IMemoryPool& memoryPool) {
    _pool = &memoryPool;
    if (IUnitAnimator* animator = Animator()) animator->Reset();
}

void UnitModel::OnDespawned() {
    _pool = nullptr;
    // Listeners belong to one use of the model; left in place, they would also hear the next
    // user's animations.
    OnAnimationStart.Clear();
    OnAnimationFinish.Clear();
    OnAnimationEvent.Clear();
}

void UnitModel::Despawn() {
    // Does nothing for a model outside a pool, or one whose OnDespawned has already run.
    if (_pool != nullptr) _pool->Despawn(*this);
}

}  // namespace game::battle
