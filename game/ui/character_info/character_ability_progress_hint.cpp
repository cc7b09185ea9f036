/*
 * Turns the list of still locked abilities into the hint under the tier tab: the first entry
 * supplies the icon and name, and an empty list shows the praise texts and the max-tier object
 * instead. The icon path is built from the ability's element by a free function that the ability
 * slot uses as well.
 */
#include "game/ui/character_info/character_ability_progress_hint.h"

#include <cctype>

#include "engine/data/enum_names.h"
#include "engine/scene/field_reader.h"
#include "game/combat/abilities/ability_asset.h"

namespace game::ui {

std::string AbilityIconSprite(const combat::UnitAbility& ability) {
    if (!ability.asset) return {};
    // The definitions name icons the art folder does not hold yet; every element has one.
    std::string element(engine::data::EnumToName(ability.asset->Element()));
    // std::tolower is undefined for negative values other than EOF, hence the cast to unsigned
    // char first. An element named "Fire" would give "art/icons/element_fire.svg".
    for (char& c : element) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return "art/icons/element_" + element + ".svg";
}

void CharacterAbilityProgressHint::SetHint(const std::vector<combat::UnitAbility>& locked) {
    const bool allUnlocked = locked.empty();
    if (_maxTier) _maxTier->SetActive(allUnlocked);
    if (_icon) _icon->GameObject().SetActive(!allUnlocked);
    if (allUnlocked) {
        if (_abilityName) _abilityName->SetText(std::string(kGreatJob));
        if (_abilityText) _abilityText->SetText(std::string(kAllUnlocked));
        return;
    }
    const combat::UnitAbility& next = locked.front();
    if (_icon) _icon->sprite = AbilityIconSprite(next);
    // Without an asset the name is cleared, so the previous ability's name does not linger.
    if (_abilityName) _abilityName->SetText(next.asset ? next.asset->Description().GetAbilityName() : std::string());
    if (_abilityText) _abilityText->SetText(std::string(kTierUp));
}

void CharacterAbilityProgressHint::FromJson(engine::scene::FieldReader& fields) {
    fields.ReadRef("abilityName", _abilityName);
    fields.ReadRef("abilityText", _abilityText);
    fields.ReadObject("maxTier", _maxTier);
    fields.ReadRef("icon", _icon);
}

}  // namespace game::ui
