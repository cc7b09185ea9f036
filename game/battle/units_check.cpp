#include "game/battle/units_check.h"

#include <algorithm>
#include <exception>
#include <set>

#include <fmt/format.h>

#include "engine/animation/animator.h"
#include "engine/scene/template_reader.h"
#include "game/battle/unit_model.h"
#include "game/battle/unit_view.h"

namespace game::battle {

namespace {

constexpr const char* kUnitsConfig = "config/units_config.json";

void CollectNames(const engine::scene::TemplateNode& node, std::set<std::string>& names) {
    for (const auto& child : node.children) {
        names.insert(child.name);
        CollectNames(child, names);
    }
}

// The first Animator of the tree, with its "controller" reference.
std::optional<std::pair<std::string, std::string>> FindController(const engine::scene::TemplateNode& node,
                                                                  const std::string& source) {
    for (const auto& c : node.components) {
        if (!c.type->Is<engine::animation::Animator>()) continue;
        if (c.fields.Valid()) {
            if (auto f = c.fields.Find("controller")) return std::make_pair(f->AsString(), f->File() + ": " + f->Pointer());
        }
        return std::make_pair(std::string(), source);
    }
    for (const auto& child : node.children)
        if (auto found = FindController(child, source)) return found;
    return std::nullopt;
}

// The state a unit's ability id leads to: a transition (from any state, or from any state of the
// controller) with an "id" Equals condition for it.
const engine::animation::AnimatorState* StateForAbility(const engine::animation::AnimatorController& controller,
                                                        combat::AbilityID id) {
    const std::size_t idParameter = controller.FindParameter(UnitAnimationParams::AbilityID.hash);
    if (idParameter == engine::animation::AnimatorController::npos) return nullptr;
    auto matches = [&](const engine::animation::AnimatorTransition& t) {
        return std::any_of(t.conditions.begin(), t.conditions.end(), [&](const engine::animation::AnimatorCondition& c) {
            return c.parameter == idParameter && c.mode == engine::animation::ConditionMode::Equals &&
                   c.intThreshold == static_cast<std::int32_t>(id);
        });
    };
    for (const auto& t : controller.AnyStateTransitions())
        if (matches(t)) return &controller.States()[t.target];
    for (const auto& s : controller.States())
        for (const auto& t : s.transitions)
            if (matches(t)) return &controller.States()[t.target];
    return nullptr;
}

bool HasAffect(const engine::animation::AnimatorState& state) {
    if (!state.clip) return false;
    return std::any_of(state.clip->events.begin(), state.clip->events.end(), [](const engine::animation::AnimationEvent& e) {
        return e.handlerHash == engine::animation::StringToHash("HandleAnimationEvent") && e.stringParameter == "Affect";
    });
}

void CheckIds(const UnitsConfig& config, const UnitsCheckInput& input, const std::function<void(std::string)>& error) {
    if (!input.characterIds || !input.enemyIds) return;
    std::set<std::string> tableIds;
    auto needAsset = [&](const std::vector<std::string>& ids, const char* table) {
        for (const auto& id : ids) {
            tableIds.insert(id);
            if (config.units.find(id) == config.units.end())
                error(fmt::format("{}: /units: no unit definition for the {} id '{}'", kUnitsConfig, table, id));
        }
    };
    needAsset(*input.characterIds, "Characters");
    needAsset(*input.enemyIds, "Enemies");
    for (const auto& [id, asset] : config.units)
        if (tableIds.count(id) == 0)
            error(fmt::format("{}: /units/{}: no Characters or Enemies row has this id", kUnitsConfig,
                              engine::data::EscapePointerToken(id)));
}

void CheckModel(const UnitAsset& asset, const std::string& unitFile, engine::scene::TemplateReader& templates,
                const UnitsCheckInput& input, const std::function<void(std::string)>& error,
                const std::function<void(std::string)>& warning) {
    const std::string reference = "templates/" + asset.unitModel.name + ".json";
    engine::scene::TemplatePtr model;
    try {
        model = templates.Load(reference);
    } catch (const std::exception& e) {
        error(fmt::format("{}: /unitModel: {}", unitFile, e.what()));
        return;
    }
    if (!model->HasComponent<UnitModel>()) {
        error(fmt::format("{}: /components: the model's root has no UnitModel", reference));
        return;
    }
    std::set<std::string> names;
    CollectNames(model->Root(), names);
    std::vector<std::string> needed{"Top", "Bottom", "Middle"};
    for (auto p : asset.UsedAffectPoints()) needed.emplace_back(engine::data::EnumToName(p));
    for (const auto& n : needed)
        if (names.count(n) == 0)
            error(fmt::format("{}: /children: no anchor named '{}' (needed by {})", reference, n, unitFile));

    if (input.animations == nullptr) return;
    auto controllerRef = FindController(model->Root(), reference);
    if (!controllerRef) {
        warning(fmt::format("{}: /components: the model has no Animator: it stands still and its abilities never end",
                            reference));
        return;
    }
    std::shared_ptr<const engine::animation::AnimatorController> controller;
    try {
        controller = input.animations->Controller(controllerRef->first);
    } catch (const std::exception& e) {
        error(fmt::format("{}: {}", controllerRef->second, e.what()));
        return;
    }
    for (const UnitAbility& a : asset.GetAllAbilities(kMaxStoredTier, true)) {
        const auto* state = StateForAbility(*controller, a.abilityID);
        const std::string_view idName = engine::data::EnumToName(a.abilityID);
        if (state == nullptr) {
            error(fmt::format("{}: /states: no state for {} (\"id\" {}), which {} uses", controllerRef->first, idName,
                              static_cast<int>(a.abilityID), unitFile));
        } else if (!HasAffect(*state)) {
            error(fmt::format("{}: /states: state '{}' (for {} of {}) has no Affect event, so its ability never hits "
                              "or ends",
                              controllerRef->first, state->name, idName, unitFile));
        }
    }
}

}  // namespace

UnitsConfig CheckUnits(const UnitsCheckInput& input, const std::function<void(std::string)>& error,
                       const std::function<void(std::string)>& warning) {
    UnitsConfig config;
    try {
        config = UnitsConfig::LoadCollecting(input.dataRoot, *input.abilities, error);
    } catch (const std::exception& e) {
        error(e.what());
        return config;
    }
    CheckIds(config, input, error);
    if (input.components == nullptr) return config;

    engine::scene::TemplateReader templates(input.dataRoot, *input.components);
    const std::string viewReference = "templates/" + config.unitViewTemplate.name + ".json";
    try {
        if (!templates.Load(viewReference)->HasComponent<UnitView>())
            error(fmt::format("{}: /components: the unit view template has no UnitView at its root", viewReference));
    } catch (const std::exception& e) {
        error(fmt::format("{}: /unitViewTemplate: {}", kUnitsConfig, e.what()));
    }
    // The file each id's definition came from, for the messages.
    const auto document = engine::data::Document::Load(engine::scene::ResolveDataPath(input.dataRoot, kUnitsConfig),
                                                       kUnitsConfig);
    for (const auto& [id, asset] : config.units) {
        std::string unitFile = id;
        if (auto f = document.Root()["units"].Find(id)) unitFile = f->AsString();
        CheckModel(*asset, unitFile, templates, input, error, warning);
    }
    return config;
}

}  // namespace game::battle
