#pragma once
#include <cstdint>

#include "engine/render/image.h"
#include "engine/scene/scene_object.h"
#include "game/combat/abilities/unit_abilities.h"
#include "game/ui/button.h"

namespace game::ui {

enum class AbilitySlotState : std::int32_t { Locked = 0, Unlocked = 1 };

// One ability of the character in the window: its icon, and a lock over it until its tier.
class CharacterAbilitySlot : public Button {
public:
    combat::AbilityID ID() const { return _abilityID; }
    AbilitySlotState SlotState() const { return _slotState; }
    const combat::UnitAbility& Asset() const { return _asset; }
    bool HasAsset() const { return _hasAsset; }

    void SetAbility(const combat::UnitAbility& ability);
    void ClearAbility();
    // A value outside the enumeration throws.
    void SetSlotState(AbilitySlotState state);

    engine::render::Image* AbilityIcon() const { return _abilityIcon; }
    bool IsLockShown() const { return _abilityLock && _abilityLock->ActiveSelf(); }

    // abilityID (an AbilityID name), abilityIcon, abilityLock, abilityLockBackground (paths),
    // and the button's own fields.
    void FromJson(engine::scene::FieldReader& fields) override;

private:
    combat::AbilityID _abilityID = combat::AbilityID::BaseAttack;
    engine::render::Image* _abilityIcon = nullptr;
    engine::scene::SceneObject* _abilityLock = nullptr;
    engine::scene::SceneObject* _abilityLockBackground = nullptr;
    AbilitySlotState _slotState = AbilitySlotState::Locked;
    combat::UnitAbility _asset;
    bool _hasAsset = false;
};

}  // namespace game::ui
