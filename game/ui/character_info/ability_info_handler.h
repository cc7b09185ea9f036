/*
 * Declares the pooled box that shows one ability's name, kind, description and tier. The pool
 * announces itself through OnSpawned, the user of the box then calls Fill, and Despawn gives the
 * box back through the remembered pool. The kind is set from the scene data and stays the same
 * whichever ability is filled in.
 */
#pragma once
#include <cstdint>
#include <string_view>

#include "engine/render/text_label.h"
#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"
#include "game/combat/abilities/unit_abilities.h"
#include "game/combat/abilities/view_spawner.h"

namespace game::ui {

enum class AbilityHandlerType : std::int32_t { ActiveAbility = 0, PassiveAbility = 1 };

// The description box of one ability, pooled: filled on every spawn, given back when the
// description closes.
class AbilityInfoHandler : public engine::scene::Component, public combat::IPooledView {
public:
    // Fill appends the tier number directly, so the trailing space is needed.
    static constexpr std::string_view kTierAvailable = "Available in TIER ";

    AbilityHandlerType Type() const { return _type; }
    engine::ui::RectTransform* RectTransform() const { return _rect; }

    void Fill(const combat::UnitAbility& ability);

    engine::render::TextLabel* AbilityNameText() const { return _abilityNameText; }
    engine::render::TextLabel* AbilitySkillTypeText() const { return _abilitySkillTypeText; }
    engine::render::TextLabel* AbilitySkillInfoText() const { return _abilitySkillInfoText; }
    engine::render::TextLabel* AbilityTierAvailabilityText() const { return _abilityTierAvailabilityText; }

    // IPooledView
    void OnSpawned(combat::IMemoryPool& memoryPool) override { _pool = &memoryPool; }
    // Forgetting the pool makes IsSpawned false and turns a further Despawn into a no-op.
    void OnDespawned() override { _pool = nullptr; }
    void Despawn() override;
    bool IsSpawned() const { return _pool != nullptr; }

    void Awake() override;
    // type (ActiveAbility or PassiveAbility), abilityNameText, abilitySkillTypeText,
    // abilitySkillInfoText, abilityTierAvailabilityText, rect (paths; rect defaults to this object's).
    void FromJson(engine::scene::FieldReader& fields) override;

private:
    // Stays ActiveAbility when the data gives no type.
    AbilityHandlerType _type = AbilityHandlerType::ActiveAbility;
    engine::render::TextLabel* _abilityNameText = nullptr;
    engine::render::TextLabel* _abilitySkillTypeText = nullptr;
    engine::render::TextLabel* _abilitySkillInfoText = nullptr;
    engine::render::TextLabel* _abilityTierAvailabilityText = nullptr;
    // Awake falls back to this object's own RectTransform, so before Awake it can still be null.
    engine::ui::RectTransform* _rect = nullptr;
    combat::IMemoryPool* _pool = nullptr;
};

}  // namespace game::ui
