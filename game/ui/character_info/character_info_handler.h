/*
 * Declares the header part of the character window, which draws one unit at a time. Its lookup
 * services come through Construct and its scene references through FromJson; SetActiveUnit relies
 * on both having run, and leaves out whatever is still null.
 */
#pragma once
#include "engine/di/inject.h"
#include "engine/render/image.h"
#include "engine/render/text_label.h"
#include "game/ui/character_info/character_info_screen_component.h"
#include "game/ui/character_info/character_tier_stars_progress_view.h"
#include "game/ui/character_info/i_character_definitions.h"
#include "game/ui/character_info/unit_class_icons_config.h"

namespace game::ui {

// The window's header: class icon, name, "Level N" and the tier stars.
class CharacterInfoHandler : public CharacterInfoScreenComponent {
public:
    using ConstructInject = engine::di::Inject<const UnitClassIconsConfig*, const ICharacterDefinitions*>;
    // The parameters follow the order of the types in ConstructInject, so change both together.
    void Construct(const UnitClassIconsConfig* classIcons, const ICharacterDefinitions* units) {
        _classIcons = classIcons;
        _units = units;
    }

    // Reached through the window's set command, which passes the shown unit to its screen
    // components, again after a roster change.
    void SetActiveUnit(const economy::UnitDataPtr& unit) override;

    engine::render::Image* CharacterIcon() const { return _characterIcon; }
    engine::render::TextLabel* CharacterNameText() const { return _characterNameText; }
    engine::render::TextLabel* CharacterLevelText() const { return _characterLevelText; }
    CharacterTierStarsProgressView* CharacterTiersStars() const { return _characterTiersStars; }

    // characterIcon, characterNameText, characterLevelText, characterTiersStars (paths).
    void FromJson(engine::scene::FieldReader& fields) override;

private:
    // Both services are borrowed: this class stores the pointers and does not delete them, so they
    // must outlive it.
    const UnitClassIconsConfig* _classIcons = nullptr;
    const ICharacterDefinitions* _units = nullptr;
    engine::render::Image* _characterIcon = nullptr;
    engine::render::TextLabel* _characterNameText = nullptr;
    engine::render::TextLabel* _characterLevelText = nullptr;
    CharacterTierStarsProgressView* _characterTiersStars = nullptr;
};

}  // namespace game::ui
