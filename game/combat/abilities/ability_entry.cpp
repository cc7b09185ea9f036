/*
 * Carries one ability at a time from activation to its end for the entry that owns the instances.
 * Activation records the instance as current before starting it, animation events then go to that
 * instance, and AbilityRealized deactivates it, clears it and reports through the callback. Frame
 * work reaches the listed instances whether or not they are current, by direct call or through the
 * connections Attach makes. Initialize has to come first, since a new entry is inactive and
 * ignores activation and frame work.
 */
#include "game/combat/abilities/ability_entry.h"

#include <algorithm>

namespace game::combat {

AbilityEntry::~AbilityEntry() = default;

void AbilityEntry::Initialize(AbilityList abilityList) {
    _isActive = true;
    // Renewed before the old instances are released, so a watch on the previous life already reads
    // dead if their destruction runs code.
    _life.Renew();
    _abilities = std::move(abilityList);
    _currentAbility.reset();
    _realizedCallback = nullptr;
    _nextAbilityID = AbilityID::None;
    _caster = nullptr;
    _targets.clear();
    _multiplier = 1;
    _comboMultiplier = 1;
    _comboValue = 1;
}

AbilityAbstract* AbilityEntry::NextAbility() const {
    for (const auto& a : _abilities)
        if (a && a->ID() == _nextAbilityID) return a.get();
    return nullptr;
}

void AbilityEntry::AbilityActivate(AbilityID abilityId) {
    if (!_isActive) return;
    for (const auto& a : _abilities) {
        if (a && a->ID() == abilityId) {
            AbilityActivate(a.get());
            return;
        }
    }
}

void AbilityEntry::AbilityActivate(AbilityAbstract* ability) {
    if (ability == nullptr || !_isActive) return;
    // Matching by address rejects another entry's ability and yields the shared pointer that a raw
    // pointer cannot give.
    auto it = std::find_if(_abilities.begin(), _abilities.end(), [&](const auto& a) { return a.get() == ability; });
    if (it == _abilities.end()) return;
    // Set before Activate: an ability that realizes itself during the call would otherwise fail
    // the current-ability test in AbilityRealized.
    _currentAbility = *it;
    ability->Activate();
}

void AbilityEntry::AbilityRealized(AbilityAbstract* ability) {
    if (ability == nullptr || ability != _currentAbility.get()) return;
    // Keeps the instance alive to the end of the call, even if Deactivate or the callback
    // re-initializes this entry.
    const std::shared_ptr<AbilityAbstract> keep = _currentAbility;
    ability->Deactivate();
    // Cleared ahead of the callback, so an ability that the callback activates stays current.
    _currentAbility.reset();
    // Copied so that the callback may replace itself; whatever it set is cleared all the same.
    const RealizedCallback callback = _realizedCallback;
    if (callback) callback();
    _realizedCallback = nullptr;
}

void AbilityEntry::AbilityRealized() {
    if (_currentAbility) AbilityRealized(_currentAbility.get());
}

IPooledView* AbilityEntry::Spawn(const ViewTemplate& viewTemplate, const Vec3& position, const Quat& rotation) {
    return _views->Spawn(viewTemplate, position, rotation);
}

IPooledView* AbilityEntry::Spawn(const ViewTemplate& viewTemplate) { return _views->Spawn(viewTemplate); }

void AbilityEntry::HandleAnimationEvent(std::int32_t intValue, std::string_view stringValue) {
    if (!_currentAbility) return;
    const std::shared_ptr<AbilityAbstract> current = _currentAbility;  // it may realize itself
    current->HandleEvent(ParseAbilityEvent(intValue, stringValue));
}

template <class F>
void AbilityEntry::ForEachAbility(F&& f) {
    if (!_isActive) return;
    // By index, re-reading the count, and holding each instance: an instance's work may
    // re-initialize this entry.
    for (std::size_t i = 0; i < _abilities.size(); ++i) {
        if (!_abilities[i]) continue;
        const std::shared_ptr<AbilityAbstract> ability = _abilities[i];
        f(*ability);
    }
}

void AbilityEntry::Update(float deltaTime) {
    ForEachAbility([&](AbilityAbstract& a) { a.Update(deltaTime); });
}

void AbilityEntry::PhysicsUpdate(float fixedDeltaTime) {
    ForEachAbility([&](AbilityAbstract& a) { a.PhysicsUpdate(fixedDeltaTime); });
}

void AbilityEntry::EndOfFrame(float deltaTime) {
    ForEachAbility([&](AbilityAbstract& a) { a.EndOfFrame(deltaTime); });
}

void AbilityEntry::Attach(engine::loop::MainLoop& loop) {
    // The handlers capture this, so the entry must keep its address while connected.
    _updateConnection = loop.OnUpdate().Connect([this](float dt) { Update(dt); });
    _physicsConnection = loop.OnFixedUpdate().Connect([this](float dt) { PhysicsUpdate(dt); });
    _endOfFrameConnection = loop.OnEndOfFrame().Connect([this](float dt) { EndOfFrame(dt); });
}

void AbilityEntry::Detach() {
    _updateConnection.Reset();
    _physicsConnection.Reset();
    _endOfFrameConnection.Reset();
}

}  // namespace game::combat
