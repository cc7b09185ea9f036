/*
 * Runs the character window's content checks on the real data directory, where no problem may be
 * found, and on a config built with two mistakes. Problems are compared as message texts, so a
 * failure prints what is wrong.
 */
#include "game/ui/character_info/character_info_content_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game::model::ClassType;

std::vector<std::string> Messages(const std::vector<engine::data::DataError>& problems) {
    std::vector<std::string> out;
    for (const auto& p : problems) out.emplace_back(p.what());
    return out;
}

TEST(CharacterInfoContent, TheShippedIconsAndDescriptionBoxesAreAllThere) {
    EXPECT_EQ(Messages(game::ui::CheckCharacterInfoContent(REELBOUND_DATA_DIR)), std::vector<std::string>{});
}

TEST(CharacterInfoContent, AMissingIconFileAndAClassWithoutAnIconAreNamed) {
    game::ui::UnitClassIconsConfig config;
    // Warrior is left out on purpose. The shared icon is no problem in itself, since classes may
    // use the same file.
    for (ClassType c : {ClassType::Archer, ClassType::Assassin, ClassType::Magician, ClassType::Paladin,
                        ClassType::Priest, ClassType::Warlock})
        config.icons.push_back({c, "art/icons/ability_attack.svg"});
    // Index 2 is Magician, and the same index appears in the expected path.
    config.icons[2].icon = "art/icons/no_such_icon.svg";
    EXPECT_EQ(Messages(game::ui::CheckClassIcons(config, REELBOUND_DATA_DIR)),
              (std::vector<std::string>{
                  "config/game_config.json: /unitClassIconsConfig/2/icon: no image file art/icons/no_such_icon.svg",
                  "config/game_config.json: /unitClassIconsConfig: no icon for the class Warrior"}));
    EXPECT_EQ(*config.FindIcon(ClassType::Archer), "art/icons/ability_attack.svg");
    // A class without an entry gives null, so callers must check before dereferencing.
    EXPECT_EQ(config.FindIcon(ClassType::Warrior), nullptr);
}

}  // namespace
