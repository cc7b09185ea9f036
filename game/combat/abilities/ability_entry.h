#pragma once
#include <cstdint>
#include <string_view>

#include "engine/loop/main_loop.h"
#include "engine/signals/connection.h"
#include "game/combat/abilities/ability_abstract.h"
#include "game/combat/abilities/ability_interfaces.h"

namespace game::combat {

// The ability holder of one unit: its instances, which one comes next and with which caster,
// targets and multipliers, and the one being performed.
//
//   AbilityActivate(id)       when active: the first instance with that ID, activated as below
//   AbilityActivate(ability)  only for a present instance of this entry while active:
//                             CurrentAbility = ability, then ability->Activate()
//   AbilityRealized(ability)  only for CurrentAbility: Deactivate, CurrentAbility = none, the
//                             realized callback is invoked if set and only then cleared
//   HandleAnimationEvent      the parsed event goes to CurrentAbility; dropped when there is none
class AbilityEntry final : public IAbilityEntry {
public:
    explicit AbilityEntry(IViewSpawner& views) : _views(&views) {}
    AbilityEntry(const AbilityEntry&) = delete;
    AbilityEntry& operator=(const AbilityEntry&) = delete;
    ~AbilityEntry() override;

    // Active, with exactly these instances, and otherwise as new: no current ability, realized
    // callback, caster, targets or next ability, multipliers and combo value 1. A pooled unit's
    // entry must not carry a despawned unit's ability (whose end nobody will report) or a
    // player's combo into its next life. Work still pending for the previous life (a projectile
    // in flight, a multiple attack's later rounds) is dropped.
    void Initialize(AbilityList abilityList);
    void SetNextAbility(AbilityID abilityID) { _nextAbilityID = abilityID; }
    void SetCaster(IAbilityCaster* caster) { _caster = caster; }
    void SetTargets(TargetList targets) { _targets = std::move(targets); }
    void SetMultiplier(float multiplier) { _multiplier = multiplier; }
    void SetComboValue(int comboValue) { _comboValue = comboValue; }
    void SetComboMultiplier(float comboMultiplier) { _comboMultiplier = comboMultiplier; }
    void SetAbilityRealizedCallback(RealizedCallback callback) { _realizedCallback = std::move(callback); }

    bool IsActive() const { return _isActive; }
    AbilityID NextAbilityID() const { return _nextAbilityID; }
    // The first instance whose ID is NextAbilityID, or null.
    AbilityAbstract* NextAbility() const;

    // IAbilityEntry
    const AbilityList& Abilities() const override { return _abilities; }
    AbilityAbstract* CurrentAbility() const override { return _currentAbility.get(); }
    const RealizedCallback& AbilityRealizedCallback() const override { return _realizedCallback; }
    IAbilityCaster* Caster() const override { return _caster; }
    const TargetList& Targets() const override { return _targets; }
    float Multiplier() const override { return _multiplier; }
    float ComboMultiplier() const override { return _comboMultiplier; }
    int ComboValue() const override { return _comboValue; }
    void AbilityActivate(AbilityAbstract* ability) override;
    IPooledView* Spawn(const ViewTemplate& viewTemplate, const Vec3& position, const Quat& rotation) override;
    IPooledView* Spawn(const ViewTemplate& viewTemplate) override;
    void AbilityRealized(AbilityAbstract* ability) override;
    LifeWatch Life() const override { return _life.Watch(); }

    void AbilityActivate(AbilityID abilityId);
    // For the current ability.
    void AbilityRealized();

    // An animation event of the unit's model: (stage index, event type name).
    void HandleAnimationEvent(std::int32_t intValue, std::string_view stringValue);

    // Per-frame work, each only while active: every instance's Update in list order, and the
    // physics-step and end-of-frame hooks.
    void Update(float deltaTime);
    void PhysicsUpdate(float fixedDeltaTime);
    void EndOfFrame(float deltaTime);
    // Runs the three above in the loop's update, physics and end-of-frame phases until Detach
    // or destruction.
    void Attach(engine::loop::MainLoop& loop);
    void Detach();

    // Inactive: no more activation and no per-frame work.
    void Dispose() { _isActive = false; }

private:
    template <class F>
    void ForEachAbility(F&& f);

    IViewSpawner* _views;
    bool _isActive = false;
    AbilityList _abilities;
    std::shared_ptr<AbilityAbstract> _currentAbility;
    AbilityID _nextAbilityID = AbilityID::None;
    IAbilityCaster* _caster = nullptr;
    TargetList _targets;
    float _multiplier = 1;
    float _comboMultiplier = 1;
    int _comboValue = 1;
    RealizedCallback _realizedCallback;
    Liveness _life;  // renewed by Initialize
    engine::signals::Connection _updateConnection, _physicsConnection, _endOfFrameConnection;
};

}  // namespace game::combat
