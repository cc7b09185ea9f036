/*
 * Checks the unit content and hands each problem to a callback, so that one run can list many
 * faults at once. CheckUnits reads the definitions, compares their ids with the tables, then
 * passes them to CheckUnitModels, which loads the view template and runs CheckModel on each unit.
 * CheckModel goes from the model template to its anchors, then to its animator controller, and
 * stops early where a later step would need what the failed one should have given. Missing
 * optional inputs (tables, components, animations) switch off the parts that need them.
 */
#include "game/battle/units_check.h"

#include <algorithm>
#include <exception>
#include <set>

#include <fmt/format.h>

#include "engine/animation/animator.h"
#include "engine/data/data_error.h"
#include "engine/scene/template_reader.h"
#include "game/battle/unit_model.h"
#include "game/battle/unit_view.h"

namespace game::battle {

using engine::data::DataError;

namespace {

constexpr const char* kUnitsConfig = "config/units_config.json";

// Gathers the names of all descendants, depth first. The node passed in is left out, so a root
// that happens to be called "Top" does not count as an anchor.
void CollectNames(const engine::scene::TemplateNode& node, std::set<std::string>& names) {
    for (const auto& child : node.children) {
        names.insert(child.name);
        CollectNames(child, names);
    }
}

// The first Animator of the tree, with its "controller" reference.
struct ControllerField {
    // The file and pointer say where the reference is written, so a controller that fails to load
    // is reported at that field.
    std::string reference, file, pointer;
};
// Searches a node's own components before its children, so the Animator nearest the root on the
// first matching branch wins. An Animator without the field still counts as found and is located
// by the template itself; nullopt means that the tree has no Animator.
std::optional<ControllerField> FindController(const engine::scene::TemplateNode& node, const std::string& source) {
    for (const auto& c : node.components) {
        if (!c.type->Is<engine::animation::Animator>()) continue;
        if (c.fields.Valid()) {
            if (auto f = c.fields.Find("controller")) return ControllerField{f->AsString(), f->File(), f->Pointer()};
        }
        return ControllerField{std::string(), source, "/components"};
    }
    for (const auto& child : node.children)
        if (auto found = FindController(child, source)) return found;
    return std::nullopt;
}

// The state a unit's ability id leads to: a transition (from any state, or from any state of the
// controller) with an "id" Equals condition for it.
const engine::animation::AnimatorState* StateForAbility(const engine::animation::AnimatorController& controller,
                                                        combat::AbilityID id) {
    // Conditions refer to parameters by index, so the hash is resolved once here. A controller
    // without the parameter gives null for every ability, and CheckModel then reports each of
    // them.
    const std::size_t idParameter = controller.FindParameter(UnitAnimationParams::AbilityID.hash);
    if (idParameter == engine::animation::AnimatorController::npos) return nullptr;
    auto matches = [&](const engine::animation::AnimatorTransition& t) {
        return std::any_of(t.conditions.begin(), t.conditions.end(), [&](const engine::animation::AnimatorCondition& c) {
            return c.parameter == idParameter && c.mode == engine::animation::ConditionMode::Equals &&
                   c.intThreshold == static_cast<std::int32_t>(id);
        });
    };
    // Any-state transitions are searched first, so they win over a state's own transition for the
    // same id. The target is an index into States().
    for (const auto& t : controller.AnyStateTransitions())
        if (matches(t)) return &controller.States()[t.target];
    for (const auto& s : controller.States())
        for (const auto& t : s.transitions)
            if (matches(t)) return &controller.States()[t.target];
    return nullptr;
}

// A state without a clip counts as 0, so the caller reports it like a clip without Affect events.
// Both the handler and the string must match for an event to count.
int CountAffects(const engine::animation::AnimatorState& state) {
    if (!state.clip) return 0;
    return static_cast<int>(
        std::count_if(state.clip->events.begin(), state.clip->events.end(), [](const engine::animation::AnimationEvent& e) {
            return e.handlerHash == engine::animation::StringToHash("HandleAnimationEvent") && e.stringParameter == "Affect";
        }));
}

void CheckIds(const UnitsConfig& config, const UnitsCheckInput& input, const UnitsProblem& error) {
    // Both lists are needed: with one table unread, the second loop would report its units as
    // having no row.
    if (!input.characterIds || !input.enemyIds) return;
    std::set<std::string> tableIds;
    auto needAsset = [&](const std::vector<std::string>& ids, const char* table) {
        for (const auto& id : ids) {
            tableIds.insert(id);
            if (config.units.find(id) == config.units.end())
                error(DataError(kUnitsConfig, "/units", fmt::format("no unit definition for the {} id '{}'", table, id)));
        }
    };
    needAsset(*input.characterIds, "Characters");
    needAsset(*input.enemyIds, "Enemies");
    // The reverse direction, which relies on tableIds having been filled by the two calls above.
    // With Characters {Knight}, Enemies {Slime} and definitions for Knight and Bat, Slime is
    // reported as undefined and Bat as having no row.
    for (const auto& [id, asset] : config.units)
        if (tableIds.count(id) == 0)
            error(DataError(kUnitsConfig, "/units/" + engine::data::EscapePointerToken(id),
                            "no Characters or Enemies row has this id"));
}

void CheckModel(const UnitAsset& asset, const std::string& unitFile, engine::scene::TemplateReader& templates,
                const UnitsCheckInput& input, const UnitsProblem& error,
                const UnitsProblem& warning) {
    // The template is loaded just to prove that it can be read. A failure here does not stop the
    // model checks below.
    if (!asset.deathVfx.Empty()) {
        try {
            templates.Load("templates/" + asset.deathVfx.name + ".json");
        } catch (const std::exception& e) {
            error(DataError(unitFile, "/deathVfx", e.what()));
        }
    }
    const std::string reference = "templates/" + asset.unitModel.name + ".json";
    engine::scene::TemplatePtr model;
    try {
        model = templates.Load(reference);
    } catch (const std::exception& e) {
        error(DataError(unitFile, "/unitModel", e.what()));
        return;
    }
    if (!model->HasComponent<UnitModel>()) {
        error(DataError(reference, "/components", "the model's root has no UnitModel"));
        return;
    }
    std::set<std::string> names;
    CollectNames(model->Root(), names);
    // These three are required of each model whatever its abilities use; the points its abilities
    // name are added to them.
    std::vector<std::string> needed{"Top", "Bottom", "Middle"};
    for (auto p : asset.UsedAffectPoints()) needed.emplace_back(engine::data::EnumToName(p));
    for (const auto& n : needed)
        if (names.count(n) == 0)
            error(DataError(reference, "/children", fmt::format("no anchor named '{}' (needed by {})", n, unitFile)));

    // Without a controller library the check ends with the anchors.
    if (input.animations == nullptr) return;
    auto controllerRef = FindController(model->Root(), reference);
    if (!controllerRef) {
        warning(DataError(reference, "/components", "the model has no Animator: it stands still and its abilities never end"));
        return;
    }
    std::shared_ptr<const engine::animation::AnimatorController> controller;
    try {
        controller = input.animations->Controller(controllerRef->reference);
    } catch (const std::exception& e) {
        error(DataError(controllerRef->file, controllerRef->pointer, e.what()));
        return;
    }
    // Each ability is checked on its own, so one bad state does not hide the next. The branches
    // below run from no state, to no Affect event, to too few, to too many, and report at most one
    // problem per ability.
    for (const UnitAbility& a : asset.GetAllAbilities(kMaxStoredTier, true)) {
        const auto* state = StateForAbility(*controller, a.abilityID);
        const std::string_view idName = engine::data::EnumToName(a.abilityID);
        if (state == nullptr) {
            error(DataError(controllerRef->reference, "/states",
                            fmt::format("no state for {} (\"id\" {}), which {} uses", idName,
                                        static_cast<int>(a.abilityID), unitFile)));
        } else if (const int affects = CountAffects(*state); affects == 0) {
            error(DataError(controllerRef->reference, "/states",
                            fmt::format("state '{}' (for {} of {}) has no Affect event, so its ability never hits or ends",
                                        state->name, idName, unitFile)));
        } else if (const int needed = a.asset ? a.asset->AffectEventsNeeded() : 1; affects < needed) {
            // a.asset can be dereferenced here: without an asset the need is 1, and the branch
            // above has already dealt with 0 events, so a count below the need implies an asset.
            error(DataError(controllerRef->reference, "/states",
                            fmt::format("state '{}' (for {} of {}) has {} Affect events, but '{}' needs {} to end",
                                        state->name, idName, unitFile, affects, a.asset->Name(), needed)));
        } else if (affects > needed && a.asset && a.asset->ActsAgainOnExtraAffects()) {
            // Extra events are a fault just for assets that act again on them. With 2 needed and 3
            // present such an asset is reported, while any other passes.
            error(DataError(controllerRef->reference, "/states",
                            fmt::format("state '{}' (for {} of {}) has {} Affect events, but '{}' needs exactly {}: "
                                        "each one more shoots again",
                                        state->name, idName, unitFile, affects, a.asset->Name(), needed)));
        }
    }
}

}  // namespace

void CheckUnitModels(const UnitsConfig& config, const UnitsCheckInput& input, const UnitsProblem& error,
                     const UnitsProblem& warning) {
    // Templates cannot be read without the component types, so the whole template part is skipped.
    if (input.components == nullptr) return;
    // Declared outside the expression so that one reader serves the view template and all the
    // models; it is built only when the input brings none.
    std::optional<engine::scene::TemplateReader> own;
    engine::scene::TemplateReader& templates =
        input.templates ? *input.templates : own.emplace(input.dataRoot, *input.components);
    const std::string viewReference = "templates/" + config.unitViewTemplate.name + ".json";
    try {
        if (!templates.Load(viewReference)->HasComponent<UnitView>())
            error(DataError(viewReference, "/components", "the unit view template has no UnitView at its root"));
    } catch (const std::exception& e) {
        error(DataError(kUnitsConfig, "/unitViewTemplate", e.what()));
    }
    // Runs even if the view template failed, since the models do not depend on it. The id stands
    // in for the file name in messages when the asset has no file recorded.
    for (const auto& [id, asset] : config.units)
        CheckModel(*asset, asset->file.empty() ? id : asset->file, templates, input, error, warning);
}

// Needs input.abilities to be set, as it is dereferenced without a test; the other pointers may be
// null. Bad single definitions are reported while loading and left out of the result, and the
// checks go on with the rest.
UnitsConfig CheckUnits(const UnitsCheckInput& input, const UnitsProblem& error, const UnitsProblem& warning) {
    UnitsConfig config;
    try {
        config = UnitsConfig::LoadCollecting(input.dataRoot, *input.abilities, error);
    } catch (const DataError& e) {
        // The config file itself failed, so the result is still empty. Returning now avoids
        // reporting each table id as undefined because of that one fault.
        error(e);
        return config;
    } catch (const std::exception& e) {
        error(DataError(kUnitsConfig, "", e.what()));
        return config;
    }
    CheckIds(config, input, error);
    CheckUnitModels(config, input, error, warning);
    return config;
}

}  // namespace game::battle
