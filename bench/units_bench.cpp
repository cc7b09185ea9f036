// One unit's life in the pool: a warm create (view and model from their pools), Initialize with
// five abilities, and the despawn that gives both back.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/data/document.h"
#include "engine/di/container.h"
#include "engine/loop/main_loop.h"
#include "engine/random/random.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/world.h"
#include "game/battle/template_pool.h"
#include "game/battle/units_manager.h"
#include "engine/animation/animator_controller_library.h"
#include "engine/scene/template_reader.h"
#include "game/battle/unit_animation_listener.h"
#include "game/combat/attacks/attack_kinds.h"
#include "game/combat/attacks/instant_attack.h"
#include "game/combat/content/ability_loader.h"
#include "game/shell/game_app.h"

namespace {

using namespace game::battle;
namespace combat = game::combat;

// Each call makes a separate asset, so the five abilities of the unit do not share one.
combat::AbilityAssetPtr Strike() {
    combat::AbilityAssetValues v;
    v.name = "strike";
    v.stats = {combat::MakeStat(combat::StatType::PhysicalDamage, 10)};
    return std::make_shared<combat::InstantAttackAsset>(std::move(v));
}

void BM_UnitCycle(benchmark::State& state) {
    engine::loop::MainLoop loop;
    engine::scene::World world;
    world.Connect(loop);
    engine::scene::ComponentRegistry registry;
    // The names must match the "type" values in the templates below, and must be registered before
    // those are parsed, since parsing is given this registry.
    registry.Register<UnitView>("UnitView");
    registry.Register<UnitModel>("UnitModel");
    engine::random::SeededRandom random(7);
    engine::di::Container container("Main");
    // The pool gets no template reader, as both templates are parsed from text here. It takes the
    // container while that is still empty; the bindings follow before the first Spawn.
    TemplatePool pool(world, registry, nullptr, container);
    container.BindInstance<engine::random::IRandom>(random);
    container.BindInstance<combat::IViewSpawner>(pool);
    container.BindInstance(loop);
    auto parse = [&](const char* json) {
        return engine::scene::ParseTemplate(engine::data::Document::Parse(json, "bench.json"), registry);
    };
    // The view's template has a ModelContainer child, and the model is spawned under what the view
    // returns from ModelContainer().
    auto viewTemplate = parse(R"({"name": "UnitView", "components": [{"type": "UnitView"}],
                                  "children": [{"name": "ModelContainer"}]})");
    auto modelTemplate = parse(R"({"name": "Knight", "components": [{"type": "UnitModel"}],
        "children": [{"name": "Body"}, {"name": "Head"}, {"name": "Weapon"}, {"name": "Shadow"},
                     {"name": "Anchors", "children": [{"name": "Top"}, {"name": "Middle"}, {"name": "Bottom"},
                                                      {"name": "Default"}]}]})");
    auto asset = std::make_shared<UnitAsset>();
    asset->name = asset->unitName = "Knight";
    // The base attack is stored as the auto attack, apart from the ability list, but has its entry
    // in abilitiesData like the rest. With the four added by the loop that makes five abilities.
    asset->autoAttack = {combat::AbilityID::BaseAttack, Strike(), 0};
    asset->abilitiesData.push_back({combat::AbilityID::BaseAttack, 1});
    for (auto id : {combat::AbilityID::ActiveAbility1, combat::AbilityID::ActiveAbility2, combat::AbilityID::ActiveAbility3,
                    combat::AbilityID::PassiveAbility1}) {
        asset->abilities.push_back({id, Strike(), 0});
        asset->abilitiesData.push_back({id, 1});
    }
    // The data and stats are built once and shared by all cycles, so making them is not part of
    // the figure.
    auto data = std::make_shared<game::model::UnitData>("Knight", 0, 4);
    const combat::StatModificationList stats{combat::MakeStat(combat::StatType::Health, 140),
                                             combat::MakeStat(combat::StatType::PhysicalDamage, 9)};
    // The view is spawned first because the model needs a parent inside it, and Initialize comes
    // last because it needs both. The caller must despawn the returned view: otherwise nothing
    // goes back to the pools and the next cycle has to make new instances.
    auto cycle = [&] {
        UnitView* view = pool.Spawn<UnitView>(viewTemplate, {}, engine::scene::Quat::Identity(), false, nullptr);
        UnitModel* model = pool.Spawn<UnitModel>(modelTemplate, &view->ModelContainer());
        view->Initialize(model, asset, data, stats);
        return view;
    };
    cycle()->Despawn();  // warm: both pools hold one instance
    // Notes how many instances the two pools have made after the warm cycle: one view and one
    // model, so 2. The loop must leave this number as it is.
    const std::size_t made = pool.GetPool(viewTemplate).CreatedCount() + pool.GetPool(modelTemplate).CreatedCount();
    for (auto _ : state) {
        // The timed part covers both halves, the spawn with Initialize and the return to the
        // pools.
        UnitView* view = cycle();
        benchmark::DoNotOptimize(view);
        view->Despawn();
    }
    const std::size_t after = pool.GetPool(viewTemplate).CreatedCount() + pool.GetPool(modelTemplate).CreatedCount();
    // Reports the run as an error instead of a time that includes building objects. With 2 before
    // and 2 after, new_objects is 0.
    if (after != made) state.SkipWithError("a warm cycle made new scene objects");
    state.counters["new_objects"] = static_cast<double>(after - made);
}
BENCHMARK(BM_UnitCycle);

// The same with the shipped Knight: its sprite rig, its animator (reset as the model leaves its
// pool) and its own five abilities at tier 4.
void BM_UnitCycleShipped(benchmark::State& state) {
    engine::loop::MainLoop loop;
    engine::scene::World world;
    world.Connect(loop);
    engine::scene::ComponentRegistry registry;
    // Registers the game's own set of components in place of the two named by hand above, as the
    // templates now come from the data directory.
    game::shell::RegisterGameComponents(registry);
    engine::animation::AnimatorControllerLibrary animations(REELBOUND_DATA_DIR);
    // The behaviours are added to the library before any unit is created, so they are in place
    // when the first animator is set up.
    RegisterBattleAnimationBehaviours(animations.Behaviours());
    engine::scene::TemplateReader reader(REELBOUND_DATA_DIR, registry);
    engine::random::SeededRandom random(7);
    engine::di::Container container("Main");
    TemplatePool pool(world, registry, &reader, container);
    container.BindInstance<engine::random::IRandom>(random);
    container.BindInstance<combat::IViewSpawner>(pool);
    container.BindInstance(loop);
    // The animator library is an extra binding compared with BM_UnitCycle, whose model has no
    // animator.
    container.BindInstance(animations);
    combat::content::AbilityKindRegistry kinds;
    // The order of the next steps is fixed: the kinds are registered first, the ability folder is
    // loaded with them, and the units config is then built from the loaded abilities.
    combat::RegisterAttackKinds(kinds, combat::AttackKindContext{random, loop.Tasks()});
    const auto abilities = combat::content::LoadAbilityFolder(combat::content::DefaultAbilityFolder(), kinds);
    const UnitsConfig config = UnitsConfig::Load(REELBOUND_DATA_DIR, abilities);
    // The manager takes the place of the hand-written cycle: CreateUnit returns the view, and
    // despawning it ends the cycle.
    UnitsManager manager(config, pool);
    auto data = std::make_shared<game::model::UnitData>("Knight", 0, 4);
    const combat::StatModificationList stats{combat::MakeStat(combat::StatType::Health, 140),
                                             combat::MakeStat(combat::StatType::PhysicalDamage, 9)};
    // Warms the pools outside the timed loop, and must come before the instance count below is
    // taken.
    manager.CreateUnit(data, stats, {}, {})->Despawn();
    // The config holds template references, while GetPool is asked with resolved templates.
    // Resolving them once here keeps that work out of the loop.
    const auto view = pool.Resolve(config.unitViewTemplate);
    // The shipped config must contain a unit called "Knight", since the result of Find is used
    // directly.
    const auto model = pool.Resolve(config.Find("Knight")->unitModel);
    const std::size_t made = pool.GetPool(view).CreatedCount() + pool.GetPool(model).CreatedCount();
    for (auto _ : state) {
        UnitView* unit = manager.CreateUnit(data, stats, {}, {});
        benchmark::DoNotOptimize(unit);
        unit->Despawn();
    }
    // Counted on the same two pools as before the loop, so any difference comes from the timed
    // cycles.
    const std::size_t after = pool.GetPool(view).CreatedCount() + pool.GetPool(model).CreatedCount();
    if (after != made) state.SkipWithError("a warm cycle made new scene objects");
    state.counters["new_objects"] = static_cast<double>(after - made);
}
BENCHMARK(BM_UnitCycleShipped);

}  // namespace
