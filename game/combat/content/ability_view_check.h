#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "game/combat/content/ability_loader.h"

namespace game::combat::content {

// What the definitions' view templates must be: a view named "vfx/hit" is the template file
// <templates>/vfx/hit.json, and it must exist; an effect must not loop (a pooled effect goes back
// to its pool only when its particles are gone, so a looping one would never), so each of its
// particle systems sets "looping": false. One line per problem, naming the definition's file and
// the field that names the view ("file: /pointer: problem").
std::vector<std::string> CheckAbilityViews(const AbilityLibrary& library, const std::filesystem::path& abilitiesFolder,
                                           const std::filesystem::path& templatesFolder);

}  // namespace game::combat::content
