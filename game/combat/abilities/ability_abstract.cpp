/*
 * Holds the behaviour ability kinds inherit: an active flag, a cooldown that runs while active,
 * and the damage effect built from the asset and caster. The entry is kept as a plain pointer and
 * must outlive the ability, whereas the asset is shared and the data copied.
 */
#include "game/combat/abilities/ability_abstract.h"

#include "engine/log/log.h"
#include "game/combat/effects/effect_damage.h"
#include "game/combat/log_texts.h"

namespace game::combat {

AbilityAbstract::AbilityAbstract(IAbilityEntry& entry, const AbilityData& data, AbilityAssetPtr asset)
    : SpeedMultiplier(data.speedMultiplier), _entry(&entry), _data(data), _asset(std::move(asset)) {}

AbilityAbstract::~AbilityAbstract() = default;

IAbilityEffectsHandler* AbilityAbstract::FirstTarget() const {
    const TargetList& targets = AbilityEntry().Targets();
    return targets.empty() ? nullptr : targets.front();
}

void AbilityAbstract::Activate() {
    IsActive = true;
    CurrentCooldown = _asset->Cooldown();
}

void AbilityAbstract::Deactivate() { IsActive = false; }

void AbilityAbstract::Update(float deltaTime) {
    if (IsActive) Cooldown(deltaTime);
}

void AbilityAbstract::Cooldown(float deltaTime) {
    // Nothing left to count. With 0.5 left and steps of 0.2 the value goes 0.3, 0.1, then below
    // zero, where it is set to exactly 0.
    if (!IsCooldown && !(CurrentCooldown > 0)) return;
    CurrentCooldown -= deltaTime;
    if (CurrentCooldown <= 0) {
        IsCooldown = false;
        CurrentCooldown = 0;
    }
}

EffectList AbilityAbstract::GetAbilityEffects() {
    // Multipliers 2 and 1.5 give 2 x 1.5 - 1 = 2, an addition of 200%; two multipliers of 1 give
    // 0.
    const float amplifier = _entry->Multiplier() * _entry->ComboMultiplier() - 1.0f;
    const StatModificationList& own = _asset->Stats();
    IAbilityCaster* caster = _entry->Caster();

    StatModificationList mods;
    mods.reserve(own.size() * 2 + 16);
    for (const StatModificationPtr& s : own)
        if (s) mods.push_back(MakeStat(s->Type(), 0.0f, 0.0f, amplifier));
    mods.insert(mods.end(), own.begin(), own.end());
    if (caster != nullptr) {
        StatModificationList casterMods = caster->GetStatsModifications();
        mods.insert(mods.end(), casterMods.begin(), casterMods.end());
    } else {
        // A missing caster is logged but not fatal: the effect still carries the ability's own
        // stats.
        engine::log::Error(log_texts::kAbilityWithoutCaster, _asset->Name());
    }
    return EffectList{std::make_shared<EffectDamage>(std::move(mods))};
}

void AbilityAbstract::HandleEvent(const AbilityEvent&) {}

}  // namespace game::combat
