#pragma once
#include "engine/scene/component.h"
#include "game/combat/abilities/ability_types.h"

namespace engine::scene {
class SceneObject;
}

namespace game::ui::team {

// An element badge on a card, shown while some unlocked ability of the character has its element.
class CharacterCardElementView final : public engine::scene::Component {
public:
    combat::ElementType ElementType() const { return elementType; }

    void LockElement() { SetElementLock(true); }
    void UnlockElement() { SetElementLock(false); }
    // The lock picture shows while the element is not locked and hides once it is.
    void SetElementLock(bool isLocked);
    void HighlightElement(bool isHighlighted);

    // elementType (name), elementHighlighted and elementLocked (objects, optional).
    void FromJson(engine::scene::FieldReader& fields) override;

private:
    combat::ElementType elementType = combat::ElementType::Earth;
    engine::scene::SceneObject* elementHighlighted = nullptr;
    engine::scene::SceneObject* elementLocked = nullptr;
};

}  // namespace game::ui::team
