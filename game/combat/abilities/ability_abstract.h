#pragma once
#include <memory>

#include "game/combat/abilities/ability_asset.h"
#include "game/combat/abilities/ability_interfaces.h"

namespace game::combat {

// An ability instance of one unit. The base behaviour:
//   Activate    IsActive, CurrentCooldown = the asset's cooldown
//   Deactivate  not IsActive
//   Update      when active, Cooldown
//   Cooldown    counts CurrentCooldown down to 0 (only while it is above 0 or IsCooldown is set)
// The cooldown gates nothing: IsCooldown is never raised and activation is always possible.
// HandleEvent does nothing here; every kind replaces it.
class AbilityAbstract {
public:
    AbilityAbstract(IAbilityEntry& entry, const AbilityData& data, AbilityAssetPtr asset);
    virtual ~AbilityAbstract();
    AbilityAbstract(const AbilityAbstract&) = delete;
    AbilityAbstract& operator=(const AbilityAbstract&) = delete;

    float CurrentCooldown = 0;
    float SpeedMultiplier = 1;  // carried, read by no rule
    bool IsCooldown = false;
    bool IsActive = false;

    IAbilityEntry& AbilityEntry() const { return *_entry; }
    const AbilityData& Data() const { return _data; }
    const AbilityAsset& Asset() const { return *_asset; }
    const AbilityAssetPtr& AssetPtr() const { return _asset; }
    AbilityID ID() const { return _data.id; }

    virtual void Activate();
    virtual void Deactivate();
    virtual void Update(float deltaTime);
    virtual void PhysicsUpdate(float /*fixedDeltaTime*/) {}
    virtual void EndOfFrame(float /*deltaTime*/) {}
    virtual void Cooldown(float deltaTime);
    // One instant EffectDamage on: an amplifier of M x C - 1 for each of the asset's stats (so
    // each stat the asset names is scaled by exactly M x C; named twice, by (M x C)^2), then the
    // asset's stats, then the caster's modifications (not scaled).
    virtual EffectList GetAbilityEffects();
    virtual void HandleEvent(const AbilityEvent& abilityEvent);

protected:
    // The first of the entry's targets, or none.
    IAbilityEffectsHandler* FirstTarget() const;

private:
    IAbilityEntry* _entry;
    AbilityData _data;
    AbilityAssetPtr _asset;
};

}  // namespace game::combat
