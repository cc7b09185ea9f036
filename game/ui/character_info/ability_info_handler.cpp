/*
 * Fills a pooled description box with one ability's texts and hands the box back to its pool. Each
 * label is optional and is written only when set. An ability without an asset gets an empty name
 * and description, which also clears what the previous use of the box left there.
 */
#include "game/ui/character_info/ability_info_handler.h"

#include <string>

#include "engine/scene/field_reader.h"
#include "game/combat/abilities/ability_asset.h"

namespace game::ui {

void AbilityInfoHandler::Awake() {
    if (!_rect) _rect = GetComponent<engine::ui::RectTransform>();
}

void AbilityInfoHandler::Fill(const combat::UnitAbility& ability) {
    const auto* asset = ability.asset.get();
    if (_abilityNameText) _abilityNameText->SetText(asset ? asset->Description().GetAbilityName() : std::string());
    // The wording follows the box's own configured type, not the ability passed in.
    if (_abilitySkillTypeText)
        _abilitySkillTypeText->SetText(_type == AbilityHandlerType::PassiveAbility ? "PASSIVE" : "ACTIVE");
    if (_abilitySkillInfoText) {
        _abilitySkillInfoText->SetRichText(true);
        _abilitySkillInfoText->SetText(asset ? asset->Description().GetAbilityDescription() : std::string());
    }
    // Tiers count from 0 in the data and from 1 on screen: tier 0 reads "Available in TIER 1".
    if (_abilityTierAvailabilityText)
        _abilityTierAvailabilityText->SetText(std::string(kTierAvailable) + std::to_string(ability.tier + 1));
}

void AbilityInfoHandler::Despawn() {
    // Without a pool, before a spawn or after OnDespawned, this does nothing.
    if (_pool) _pool->Despawn(*this);
}

void AbilityInfoHandler::FromJson(engine::scene::FieldReader& fields) {
    std::string type;
    if (fields.Read("type", type)) {
        if (type == "ActiveAbility") _type = AbilityHandlerType::ActiveAbility;
        else if (type == "PassiveAbility") _type = AbilityHandlerType::PassiveAbility;
        else fields.Fail("type", "unknown AbilityHandlerType \"" + type + "\" (known: ActiveAbility, PassiveAbility)");
    }
    fields.ReadRef("abilityNameText", _abilityNameText);
    fields.ReadRef("abilitySkillTypeText", _abilitySkillTypeText);
    fields.ReadRef("abilitySkillInfoText", _abilitySkillInfoText);
    fields.ReadRef("abilityTierAvailabilityText", _abilityTierAvailabilityText);
    fields.ReadRef("rect", _rect);
}

}  // namespace game::ui
