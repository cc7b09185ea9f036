#pragma once
#include <string>
#include <vector>

#include "engine/render/image.h"
#include "engine/render/text_label.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "game/combat/abilities/unit_abilities.h"

namespace game::ui {

// Under the tier tab: the next ability a tier-up brings, or praise once every one is unlocked.
class CharacterAbilityProgressHint : public engine::scene::Component {
public:
    static constexpr std::string_view kGreatJob = "GREAT JOB";
    static constexpr std::string_view kTierUp = "Tier up to unlock the ability";
    static constexpr std::string_view kAllUnlocked = "All abilities are unlocked";

    // `locked`: the actives not unlocked yet, in list order.
    void SetHint(const std::vector<combat::UnitAbility>& locked);
    bool IsMaxTierShown() const { return _maxTier && _maxTier->ActiveSelf(); }

    engine::render::TextLabel* AbilityName() const { return _abilityName; }
    engine::render::TextLabel* AbilityText() const { return _abilityText; }
    engine::render::Image* Icon() const { return _icon; }

    // abilityName, abilityText, maxTier, icon (paths).
    void FromJson(engine::scene::FieldReader& fields) override;

private:
    engine::render::TextLabel* _abilityName = nullptr;
    engine::render::TextLabel* _abilityText = nullptr;
    engine::scene::SceneObject* _maxTier = nullptr;
    engine::render::Image* _icon = nullptr;
};

// The icon path of an ability as the art folder holds it ("icons/abilities/x" names
// "art/icons/abilities/x.svg"); empty for none.
std::string AbilityIconSprite(const combat::UnitAbility& ability);

}  // namespace game::ui
