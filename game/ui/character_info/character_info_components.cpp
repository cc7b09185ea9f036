/*
 * Registers the component types of the character window and the ability window with the registry
 * it is given, one call per type.
 */
#include "game/ui/character_info/character_info_components.h"

#include "game/ui/character_info/ability_info_handler.h"
#include "game/ui/character_info/character_abilities_handler.h"
#include "game/ui/character_info/character_ability_info_modal.h"
#include "game/ui/character_info/character_info_handler.h"
#include "game/ui/character_info/character_info_modal.h"
#include "game/ui/character_info/character_stats_handler.h"
#include "game/ui/character_info/character_tier_stars_progress_view.h"

namespace game::ui {

void RegisterCharacterInfoComponents(engine::scene::ComponentRegistry& registry) {
    registry.Register<CharacterInfoModal>();
    registry.Register<CharacterInfoHandler>();
    registry.Register<CharacterStatsHandler>();
    registry.Register<CharacterAbilitiesHandler>();
    // Several types in this list, such as this tab, have no header of their own name included
    // above; their declarations arrive through the other headers. Removing an include that seems
    // unused can therefore stop this function from compiling.
    registry.Register<CharacterLevelInfoTab>();
    registry.Register<CharacterTierInfoTab>();
    registry.Register<CharacterStatView>();
    registry.Register<LevelUpButton>();
    registry.Register<TierUpButton>();
    registry.Register<CharacterTierStarsProgressView>();
    registry.Register<TierStarView>();
    registry.Register<CharacterAbilityProgressHint>();
    registry.Register<CharacterAbilitySlot>();
    registry.Register<CharacterAbilityInfoModal>();
    registry.Register<AbilityInfoHandler>();
}

}  // namespace game::ui
