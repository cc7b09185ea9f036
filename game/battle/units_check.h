#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/animator_controller_library.h"
#include "engine/data/data_error.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/template_reader.h"
#include "game/battle/units_config.h"
#include "game/combat/content/ability_loader.h"

namespace game::battle {

// What the check of the unit content reads.
struct UnitsCheckInput {
    std::filesystem::path dataRoot;
    const combat::content::AbilityLibrary* abilities = nullptr;
    // The game's component types, so that templates are read as start-up reads them.
    const engine::scene::ComponentRegistry* components = nullptr;
    // The controllers of the models' animators (their behaviour types registered).
    engine::animation::AnimatorControllerLibrary* animations = nullptr;
    // The reader the game itself loads templates with, if any: the models the check reads are then
    // read once at start-up, not again when the battle first spawns them. A reader of its own
    // otherwise. Either way a failed template is cached by neither, so its error is the same.
    engine::scene::TemplateReader* templates = nullptr;
    // The ids of the Characters and Enemies tables; unset when the tables could not be read.
    std::optional<std::vector<std::string>> characterIds, enemyIds;
};

// Every problem of the unit content, one "file: /json/pointer: message" line each: unreadable
// definitions, a death effect without its template, table ids without a definition and definitions without a table row, the unit view
// template, each model template (readable, a UnitModel at its root, the anchors Top, Bottom,
// Middle and Default and every point its abilities use), and each model's controller: a state
// reached for every ability the unit uses (by the "id" parameter), whose clip has an Affect event.
// Returns the definitions that could be read.
// A model without an Animator is only warned about: it stands still, and its abilities never end.
using UnitsProblem = std::function<void(const engine::data::DataError& problem)>;
UnitsConfig CheckUnits(const UnitsCheckInput& input, const UnitsProblem& error, const UnitsProblem& warning);

// The template part of the above, for definitions already read (start-up runs it on the units it
// binds): the unit view template and every model, its anchors and its controller.
void CheckUnitModels(const UnitsConfig& config, const UnitsCheckInput& input, const UnitsProblem& error,
                     const UnitsProblem& warning);

}  // namespace game::battle
