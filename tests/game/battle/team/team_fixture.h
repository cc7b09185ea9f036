/*
 * Test support for battle teams: it builds units from the game's data directory on a virtual-time
 * loop and replaces their surroundings with simple fakes. UnitsField fills the registries and
 * configs in its constructor and creates the pool, manager and factory once their inputs are
 * ready. FakeTeamService makes its teams through the field, and FakeSlotMachine writes chosen
 * abilities and combos onto the team it was last set up with. The fakes keep plain public values,
 * so a test can set inputs and read what was asked of them.
 */
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller_library.h"
#include "engine/di/container.h"
#include "engine/loop/main_loop.h"
#include "engine/random/random.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/template_reader.h"
#include "engine/scene/world.h"
#include "engine/signals/signal_bus.h"
#include "game/battle/battle_components.h"
#include "game/battle/formation/formation_service.h"
#include "game/battle/team/enemy_team_service.h"
#include "game/battle/team/player_slot_machine.h"
#include "game/battle/team/targeting_service.h"
#include "game/battle/team/unit_team.h"
#include "game/battle/team/unit_team_factory.h"
#include "game/battle/template_pool.h"
#include "game/battle/unit_animation_listener.h"
#include "game/battle/units_manager.h"
#include "game/combat/attacks/attack_kinds.h"
#include "game/combat/content/ability_loader.h"
#include "game/combat/views/combat_views.h"
#include "game/economy/game_progress_service.h"
#include "game/economy/i_currency_service.h"
#include "game/persistence/data_containers_event.h"
#include "game/ui/feedback/effect_display_service.h"
#include "game/ui/feedback/progress_bar_service.h"

namespace test_team {

using engine::scene::Quat;
using engine::scene::Vec3;
using game::battle::UnitTeam;
using game::battle::UnitView;
using game::model::CurrencyType;
namespace combat = game::combat;
namespace feedback = game::ui::feedback;

// A balance of each currency, nothing saved.
class FakeCurrency final : public game::economy::ICurrencyService {
public:
    std::map<CurrencyType, std::int32_t> balances{{CurrencyType::Energy, 50}};
    std::int32_t Hard() const override { return GetCurrency(CurrencyType::Hard); }
    std::int32_t Soft() const override { return GetCurrency(CurrencyType::Soft); }
    std::int32_t Energy() const override { return GetCurrency(CurrencyType::Energy); }
    std::int32_t GetCurrency(CurrencyType type) const override {
        // Uses find because operator[] is not available on a const map and would add an entry; a
        // currency with no entry counts as 0.
        auto it = balances.find(type);
        return it == balances.end() ? 0 : it->second;
    }
    std::int32_t Set(CurrencyType type, std::int32_t value) override { return balances[type] = value; }
    std::int32_t Add(CurrencyType type, std::int32_t value) override { return balances[type] += value; }
    // Takes the amount without a check, so the balance can go below zero. A caller that needs a
    // refusal uses TryReduce.
    std::int32_t Reduce(CurrencyType type, std::int32_t value) override { return balances[type] -= value; }
    bool TryReduce(CurrencyType type, std::int32_t value) override {
        // All or nothing: with 4 held and 5 asked for, the answer is false and the 4 stay. An
        // exact balance is enough.
        if (GetCurrency(type) < value) return false;
        balances[type] -= value;
        return true;
    }
    engine::signals::Callback<CurrencyType>& OnCurrencyValueChange() override { return _changed; }

private:
    engine::signals::Callback<CurrencyType> _changed;
};

// A slot machine whose spin leaves each unit the ability of the element and the combo it was told
// for that unit's slot (by team index), after `spinSeconds`. Everything asked of it is noted.
class FakeSlotMachine final : public game::battle::IPlayerSlotMachine {
public:
    struct Draw {
        combat::ElementType element = combat::ElementType::Fire;
        int combo = 1;
    };
    explicit FakeSlotMachine(engine::tasks::Scheduler& tasks) : _tasks(tasks) {}

    std::vector<Draw> draws;
    double spinSeconds = 0.5;
    bool autoSpin = false;
    std::int32_t price = 1;
    std::vector<std::string> calls;
    // Not owned. It is the team passed to the latest Setup, so a replaced team has to be handed
    // over again.
    game::slot_machine::ISlotMachineTeam* team = nullptr;

    void Initialize() override { calls.push_back("Initialize"); }
    void Setup(game::slot_machine::ISlotMachineTeam& t) override {
        team = &t;
        calls.push_back("Setup");
    }
    void Activate() override { calls.push_back("Activate"); }
    void Deactivate() override { calls.push_back("Deactivate"); }
    void Reset() override { calls.push_back("Reset"); }
    void DisableAutoSpin() override {
        // Changes the flag as well as noting the call, so IsAutoSpin answers false from here on.
        autoSpin = false;
        calls.push_back("DisableAutoSpin");
    }
    bool IsAutoSpin() const override { return autoSpin; }
    std::int32_t ResultRollPrice() const override { return price; }
    engine::tasks::Task<void> JustSpin() override {
        // Noted before the wait, so a test can see the spin while it is still running.
        calls.push_back("JustSpin");
        co_await _tasks.DelaySeconds(spinSeconds);
        // Checked after the wait, so the team that is set up by then is the one written to. The
        // loop ends at the shorter of the team and the draws, and units beyond that keep their
        // ability and combo.
        for (std::size_t i = 0; team != nullptr && i < team->UnitsCount() && i < draws.size(); ++i) {
            combat::AbilityEntry& entry = team->Unit(i).AbilityEntry();
            // Cleared first, so a unit without an ability of the drawn element ends up with None
            // instead of one left from an earlier turn.
            entry.SetNextAbility(combat::AbilityID::None);
            for (const auto& ability : entry.Abilities())
                if (ability && ability->Asset().Element() == draws[i].element) {
                    entry.SetNextAbility(ability->ID());
                    // The first ability of the element wins, so the order of the unit's ability
                    // list decides when several match.
                    break;
                }
            // Set whether or not an ability was found.
            entry.SetComboValue(draws[i].combo);
        }
    }

private:
    engine::tasks::Scheduler& _tasks;
};

// The shipped units on a field: the units' templates and definitions as start-up reads them, a
// pool, formations, the feedback services' state, and frames of virtual time.
struct UnitsField {
    engine::loop::MainLoop loop;
    engine::scene::World world;
    engine::scene::ComponentRegistry registry;
    // Fixed seeds make the runs repeatable. The number effects draw from their own generator,
    // cosmetic, so they cannot shift the sequence that battle rolls take from this one.
    engine::random::SeededRandom random{7};
    engine::di::Container container{"Main"};
    engine::animation::AnimatorControllerLibrary animations{REELBOUND_DATA_DIR};
    engine::scene::TemplateReader reader{REELBOUND_DATA_DIR, registry};
    // Held by pointer, like the manager and the factory, because the constructor first has to
    // prepare the objects they are built from.
    std::unique_ptr<game::battle::TemplatePool> pool;
    combat::content::AbilityKindRegistry kinds;
    combat::content::AbilityLibrary abilities;
    game::battle::UnitsConfig unitsConfig;
    std::unique_ptr<game::battle::UnitsManager> manager;
    std::unique_ptr<game::battle::UnitTeamFactory> factory;
    game::battle::FormationConfig formations;
    game::battle::FormationFactory formationFactory{container};
    game::battle::FormationService formationService{formations, formationFactory};
    // The bars, numbers and formation services are constructed while their configs are not filled
    // yet; the constructor body adds the entries afterwards. A service that copied its config at
    // construction would miss them.
    feedback::ProgressBarsConfig barsConfig;
    feedback::ProgressBarService bars{barsConfig};
    feedback::EffectDisplayConfig numbersConfig;
    engine::random::SeededRandom cosmetic{3};
    feedback::EffectDisplayService numbers{numbersConfig, cosmetic};
    game::battle::TargetingService targeting;

    UnitsField() {
        world.Connect(loop);
        // The component types are registered before the pool exists, so no template is spawned
        // against an incomplete registry.
        game::battle::RegisterBattleComponents(registry);
        registry.Register<engine::render::SpriteRenderer>("SpriteRenderer");
        registry.Register<engine::animation::Animator>("Animator");
        registry.Register<engine::render::ParticleSystem>("ParticleSystem");
        combat::RegisterCombatViews(registry);
        game::battle::RegisterBattleAnimationBehaviours(animations.Behaviours());
        container.BindInstance(animations);
        container.BindInstance<engine::random::IRandom>(random);
        container.BindInstance(loop);
        pool = std::make_unique<game::battle::TemplatePool>(world, registry, &reader, container);
        // The pool takes the container in its own constructor, so it can only be bound as the view
        // spawner afterwards.
        container.BindInstance<combat::IViewSpawner>(*pool);
        // The order of these steps matters: the ability files are read with the registered kinds,
        // the units config is loaded against those abilities, and the manager and factory are
        // built on the result.
        combat::RegisterAttackKinds(kinds, combat::AttackKindContext{random, loop.Tasks()});
        abilities = combat::content::LoadAbilityFolder(combat::content::DefaultAbilityFolder(), kinds);
        unitsConfig = game::battle::UnitsConfig::Load(REELBOUND_DATA_DIR, abilities);
        manager = std::make_unique<game::battle::UnitsManager>(unitsConfig, *pool);
        factory = std::make_unique<game::battle::UnitTeamFactory>(*manager, loop, &world);
        // The default formation has three places, enough for the teams of two and three; the one
        // named "Four" has four and is reached through FakeTeamService's formationId.
        formations._defaultFormation = {{{0, 0, 0}, {-2, 0, 1}, {-2, 0, -1}}, {-1, 1, 0}};
        formations._formations["Four"] = {{{0, 0, 0}, {2, 0, 1}, {2, 0, -1}, {4, 0, 0}}, {2, 1, 0}};
        barsConfig.progressBars = {{feedback::ProgressBarType::Default, "bar", false},
                                   {feedback::ProgressBarType::Enemy, "bar", true}};
        // Two groups with two stats each give four entries, all naming the same "number" template.
        for (auto group : {feedback::EffectDisplayGroupType::Player, feedback::EffectDisplayGroupType::Enemy})
            for (auto stat : {combat::StatType::HealValue, combat::StatType::GlobalDamage})
                numbersConfig.effectsList.push_back({stat, group, "number", {}});
        for (auto element : {combat::ElementType::Fire, combat::ElementType::Water, combat::ElementType::Earth})
            numbersConfig.effectComboList.push_back({element, "combo", {}});
    }
    // Runs after a derived fixture has destroyed its own members and before the field's go, so
    // whatever is left for the next frame still finds the world, pool and services in place.
    ~UnitsField() { loop.RunFrames(1); }

    static game::economy::UnitDataList Records(const std::vector<std::string>& ids) {
        game::economy::UnitDataList records;
        // One record per id, so an id that is listed twice gives two separate units.
        for (const auto& id : ids) records.push_back(std::make_shared<game::model::UnitData>(id, 0, 4));
        return records;
    }
    // 100 health and 10 damage each.
    std::shared_ptr<UnitTeam> MakeTeam(const std::vector<std::string>& ids) {
        // Repeats the same two stats once per id, which keeps this list as long as the records
        // passed with it.
        std::vector<combat::StatModificationList> stats(
            ids.size(), {combat::MakeStat(combat::StatType::Health, 100), combat::MakeStat(combat::StatType::PhysicalDamage, 10)});
        // The cast is unchecked and relies on the factory creating a UnitTeam.
        return std::static_pointer_cast<UnitTeam>(factory->Create(Records(ids), std::move(stats)));
    }
    // The texts floating now, in the order they rose (nothing ticks the numbers here).
    std::vector<std::string> Shown() const {
        std::vector<std::string> texts;
        for (std::size_t i = 0; i < numbers.ActiveCount(); ++i) texts.emplace_back(numbers.View(i).Text());
        return texts;
    }
    void Seconds(double s) { loop.RunSeconds(s); }
};

// A side's team service over the field: a team of these ids, on the default formation or a
// named one.
class FakeTeamService final : public game::battle::IEnemyTeamService {
public:
    FakeTeamService(UnitsField& field, std::vector<std::string> teamIds) : ids(std::move(teamIds)), _field(field) {}
    std::vector<std::string> ids;
    std::optional<std::string> formationId;
    // made counts all teams created and next only the fresh draws: NextUnitTeam raises both,
    // because it goes through CreateUnitTeam.
    int made = 0, next = 0, removed = 0;

    std::shared_ptr<game::economy::IUnitTeam> NextUnitTeam() override {
        ++next;
        return CreateUnitTeam();
    }

    std::shared_ptr<game::economy::IUnitTeam> CreateUnitTeam() override {
        ++made;
        return _field.MakeTeam(ids);
    }
    std::shared_ptr<game::economy::IFormation> CreateFormation(const combat::Vec3& position,
                                                               const combat::Quat& rotation) override {
        return _field.formationService.CreateFormation(formationId, position, rotation);
    }
    void RemoveUnitTeam(game::economy::IUnitTeam& team) override {
        ++removed;
        // Disposes the team without freeing it; the object lives on for as long as a shared_ptr
        // holds it.
        team.Dispose();
    }

private:
    // Not owned, so the field has to outlive the service. As a member of a fixture derived from
    // UnitsField it does, since the base part is destroyed last.
    UnitsField& _field;
};

// The saved progress, in memory.
struct Progress {
    // Declared ahead of the service, which is constructed from it and destroyed before it.
    game::persistence::DataContainersEvent events;
    game::economy::GameProgressService service{events};
};

}  // namespace test_team
