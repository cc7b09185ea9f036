/*
 * Drives single units through their states: idle, walking, using an ability, dying, dissolving and
 * reviving. A unit is a pooled UnitView with a pooled UnitModel under it, joined by Initialize;
 * health changes, finished clips and clip events move its state, and timed steps run on the main
 * loop in virtual time. Most tests use templates written here and an animator that records calls,
 * so they raise clip events by hand. The later ones load the shipped units, whose own clips raise
 * them. Because views and models are reused, several tests check that nothing from one life
 * reaches the next.
 */
#include "game/battle/unit_view.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/data/document.h"
#include "engine/di/container.h"
#include "engine/loop/main_loop.h"
#include "engine/random/random.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/world.h"
#include "game/battle/template_pool.h"
#include "game/battle/units_manager.h"
#include "game/combat/attacks/instant_attack.h"
#include "game/combat/attacks/multiple_attack.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller_library.h"
#include "engine/render/sprite_renderer.h"
#include "game/battle/unit_animation_listener.h"
#include "engine/scene/template_reader.h"
#include "game/combat/attacks/attack_kinds.h"
#include "game/combat/content/ability_loader.h"
#include "game/combat/effects/effect_heal.h"

namespace {

using game::battle::ClassType;
using game::battle::IUnitAnimator;
using game::battle::TemplatePool;
using game::battle::UnitAnimationType;
using game::battle::UnitAsset;
using game::battle::UnitModel;
using game::battle::UnitState;
using game::battle::UnitView;
using game::battle::UnitsConfig;
using game::battle::UnitsManager;
namespace combat = game::combat;
using engine::scene::Vec3;

// Records what the unit asks of its animator, one "name=value" per call.
class RecordingAnimator final : public engine::scene::Component, public IUnitAnimator {
public:
    std::vector<std::string> calls;
    using P = const game::battle::AnimatorParameter&;
    // A trigger is recorded by its bare name, without the "=value" that the other setters add.
    void SetTrigger(P p) override { calls.push_back(std::string(p.name)); }
    void SetBool(P p, bool v) override { calls.push_back(std::string(p.name) + "=" + (v ? "1" : "0")); }
    void SetInteger(P p, std::int32_t v) override { calls.push_back(std::string(p.name) + "=" + std::to_string(v)); }
    // std::to_string writes six decimals, so 1.5 is recorded as 1.500000; expected strings have to
    // be written the same way.
    void SetFloat(P p, float v) override { calls.push_back(std::string(p.name) + "=" + std::to_string(v)); }
    void Reset() override { calls.push_back("reset"); }
};

combat::AbilityAssetPtr Strike() {
    combat::AbilityAssetValues v;
    v.name = "strike";
    v.stats = {combat::MakeStat(combat::StatType::PhysicalDamage, 10)};
    return std::make_shared<combat::InstantAttackAsset>(std::move(v));
}

// Ability i gets id 1 + i % 3 and tier i. With the default of four the ids are 1, 2, 3, 1 and the
// tiers 0 to 3, so a unit of tier 0 gets one active and a unit of tier 4 gets all four; the base
// attack comes on top.
std::shared_ptr<UnitAsset> MakeAsset(int activeCount = 4, std::string deathVfx = "") {
    auto a = std::make_shared<UnitAsset>();
    a->name = a->unitName = "Knight";
    a->unitClass = ClassType::Paladin;
    a->unitModel.name = "units/knight";
    a->deathVfx.name = std::move(deathVfx);
    a->autoAttack = {combat::AbilityID::BaseAttack, Strike(), 0};
    // This 1.5 reaches the animator as speedMultiplier when the base attack is used.
    a->abilitiesData.push_back({combat::AbilityID::BaseAttack, 1.5f});
    for (int i = 0; i < activeCount; ++i) {
        const auto id = static_cast<combat::AbilityID>(1 + i % 3);
        a->abilities.push_back({id, Strike(), i});
        // The fourth ability repeats id 1, so it adds no second data entry for that id.
        if (i < 3) a->abilitiesData.push_back({id, 1});
    }
    return a;
}

// A field of units: their view and model templates, the pool, and frames of virtual time.
struct Field : ::testing::Test {
    // Members are destroyed in reverse order. The pool refers to the world, the registry and the
    // container, so it is declared after them and goes first.
    engine::loop::MainLoop loop;
    engine::scene::World world;
    engine::scene::ComponentRegistry registry;
    engine::random::ScriptedRandom random;
    engine::di::Container container{"Main"};
    std::unique_ptr<TemplatePool> pool;
    engine::scene::TemplatePtr viewTemplate, modelTemplate;
    UnitsConfig config;

    Field() {
        random.SetFallback(100, 0);
        // Ties the world to the loop, so that running frames also advances the scene.
        world.Connect(loop);
        // The component types have to be registered before the templates that name them are parsed
        // below.
        registry.Register<UnitView>();
        registry.Register<UnitModel>();
        registry.Register<RecordingAnimator>();
        pool = std::make_unique<TemplatePool>(world, registry, nullptr, container);
        // The pool received the container before these bindings exist, and is itself one of them.
        // They have to be in place before the first unit is spawned.
        container.BindInstance<engine::random::IRandom>(random);
        container.BindInstance<combat::IViewSpawner>(*pool);
        container.BindInstance(loop);
        // The child ModelContainer is the place where a unit's model is attached.
        viewTemplate = Parse(R"({"name": "UnitView", "components": [{"type": "UnitView"}],
                                 "children": [{"name": "ModelContainer"}]})");
        // The named children are the anchors of the model. Top sits at y = 2 and Default at y = 1,
        // which are the values expected for the top point and the cast point; there is no child
        // for a weapon.
        modelTemplate = Parse(R"({"name": "Knight", "components": [{"type": "UnitModel"}, {"type": "RecordingAnimator"}],
                                  "children": [{"name": "Body", "children": [{"name": "Top", "position": [0, 2, 0]}]},
                                               {"name": "Default", "position": [0, 1, 0]}]})");
    }
    engine::scene::TemplatePtr Parse(const std::string& json) {
        return engine::scene::ParseTemplate(engine::data::Document::Parse(json, "test/template.json"), registry);
    }
    // The order is fixed: the view comes first because the model is placed under its container,
    // and Initialize needs both. View and model come from separate pools, so after a Despawn the
    // next Spawn may return the same two objects.
    UnitView& Spawn(std::shared_ptr<UnitAsset> asset = MakeAsset(), float health = 100, int tier = 4) {
        UnitView* view = pool->Spawn<UnitView>(viewTemplate, Vec3{0, 0, 0}, engine::scene::Quat::Identity(), false, nullptr);
        UnitModel* model = pool->Spawn<UnitModel>(modelTemplate, &view->ModelContainer());
        view->Initialize(model, std::move(asset), std::make_shared<game::model::UnitData>("Knight", 0, tier),
                         {combat::MakeStat(combat::StatType::Health, health)});
        return *view;
    }
    // The recorder sits on the model's scene object, so its list of calls goes on growing when
    // that model is reused.
    static RecordingAnimator& Anim(UnitView& v) { return *v.Model()->GameObject().GetComponent<RecordingAnimator>(); }
    void Seconds(double s) { loop.RunSeconds(s); }
};

TEST_F(Field, InitializeBuildsTheAbilitiesOfTheTierAndStartsIdle) {
    UnitView& low = Spawn(MakeAsset(), 100, 0);
    EXPECT_EQ(low.Abilities().Abilities().size(), 2u) << "one active at tier 0 and the base attack";
    EXPECT_EQ(low.CurrentState(), UnitState::Idle);
    UnitView& high = Spawn(MakeAsset(), 100, 4);
    EXPECT_EQ(high.Abilities().Abilities().size(), 5u) << "every active and the base attack";
    EXPECT_EQ(high.GetPoint(game::battle::UnitModelPointType::Top), (Vec3{0, 2, 0}));
    EXPECT_EQ(high.GetCastPoint(), (Vec3{0, 1, 0}));
    EXPECT_EQ(high.GetAffectPoint(combat::AbilityAffectPointType::Weapon), Vec3::Zero()) << "a missing anchor";
}

// The health listener: what each change raises and where it leaves the unit.
struct HealthCase {
    const char* name;
    UnitState before;
    float change;  // > 0 heal, < 0 damage
    // Set directly before the change, so a case can start from any health, including 0 for a unit
    // that is already dying.
    float health;  // points before
    // In the order in which they have to be raised; the comparison covers order as well as
    // content.
    std::vector<std::string> events;
    UnitState after;
};
void PrintTo(const HealthCase& c, std::ostream* os) { *os << c.name; }
// Field already derives from ::testing::Test, so the parameter comes through WithParamInterface.
// TestWithParam would add a second Test base.
class HealthChanges : public Field, public ::testing::WithParamInterface<HealthCase> {};

TEST_P(HealthChanges, RaiseTheirEventsAndMoveTheState) {
    const HealthCase& c = GetParam();
    UnitView& unit = Spawn(MakeAsset(), 100);
    // The order of the setup matters. Setting the health can itself move the state, so the wanted
    // state is forced afterwards, and the handlers are added last so that nothing from the setup
    // is recorded.
    unit.Stats().SetStatPoints(combat::StatType::Health, c.health);
    unit.ChangeState(c.before);
    std::vector<std::string> events;
    unit.OnHeal.Add([&](UnitView&, float v) { events.push_back("heal " + std::to_string(static_cast<int>(v))); });
    unit.OnDamage.Add([&](UnitView&, float v) { events.push_back("damage " + std::to_string(static_cast<int>(v))); });
    unit.OnHit.Add([&](UnitView&) { events.push_back("hit"); });
    unit.OnDie.Add([&](UnitView&) { events.push_back("die"); });
    unit.OnRevive.Add([&](UnitView&) { events.push_back("revive"); });
    if (c.change > 0) {
        unit.Stats().IncreasePoints(combat::StatType::Health, c.change);
    } else {
        // DecreasePoints takes a positive amount, while OnDamage reports the change with its sign,
        // as in "damage -30".
        unit.Stats().DecreasePoints(combat::StatType::Health, -c.change);
    }
    EXPECT_EQ(events, c.events);
    EXPECT_EQ(unit.CurrentState(), c.after);
}

// OnDamage carries the full change even when less was left: 30 damage at 20 health reports -30. A
// unit that is already dying still reports damage but is neither hit nor killed a second time. A
// heal brings a unit back from Death as well as from Dissolve, with the heal raised before the
// revive.
INSTANTIATE_TEST_SUITE_P(
    UnitView, HealthChanges,
    ::testing::Values(HealthCase{"Damage", UnitState::Idle, -30, 100, {"damage -30", "hit"}, UnitState::Idle},
                      HealthCase{"LethalDamage", UnitState::Idle, -30, 20, {"damage -30", "hit", "die"}, UnitState::Death},
                      HealthCase{"Heal", UnitState::Idle, 10, 50, {"heal 10"}, UnitState::Idle},
                      HealthCase{"DamageWhileDying", UnitState::Death, -5, 0, {"damage -5"}, UnitState::Death},
                      HealthCase{"HealWhileDissolving", UnitState::Dissolve, 10, 0, {"heal 10", "revive"}, UnitState::Revive},
                      HealthCase{"HealWhileDying", UnitState::Death, 10, 0, {"heal 10", "revive"}, UnitState::Revive}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Field, ReviveDropsFiveUnitsIn035SecondsThenIdlesASecondLater) {
    UnitView& unit = Spawn();
    unit.Transform().SetPosition({3, 0, 0});
    unit.Stats().DecreasePoints(combat::StatType::Health, 1000);
    ASSERT_EQ(unit.CurrentState(), UnitState::Death);
    unit.ChangeState(UnitState::Dissolve);
    unit.Stats().IncreasePoints(combat::StatType::Health, 10);
    ASSERT_EQ(unit.CurrentState(), UnitState::Revive);
    // The revival starts five units above the spot where the unit died, with x kept at 3.
    EXPECT_EQ(unit.Transform().Position(), (Vec3{3, 5, 0}));
    // 0.2 seconds is inside the fall of 0.35, so the unit is still in the air. The next 0.2 take
    // it past the landing, which has to end exactly on the old position.
    Seconds(0.2);
    EXPECT_GT(unit.Transform().Position().y, 0.1f);
    Seconds(0.2);
    EXPECT_EQ(unit.Transform().Position(), (Vec3{3, 0, 0}));
    EXPECT_EQ(unit.CurrentState(), UnitState::Revive);
    // The total is now 1.3 seconds, just short of the 0.35 + 1 at which the unit becomes idle. The
    // last step goes to 1.45 and past it.
    Seconds(0.9);
    EXPECT_EQ(unit.CurrentState(), UnitState::Revive);
    Seconds(0.15);
    EXPECT_EQ(unit.CurrentState(), UnitState::Idle);
}

TEST_F(Field, DeathDuringReviveIsNotUndoneByTheLanding) {
    UnitView& unit = Spawn();
    unit.Stats().DecreasePoints(combat::StatType::Health, 1000);
    unit.Stats().IncreasePoints(combat::StatType::Health, 10);
    ASSERT_EQ(unit.CurrentState(), UnitState::Revive);
    // The unit has landed and waits out the second before Idle. The death falls into that wait,
    // and the wait then runs out during the two seconds below; its end must not set Idle on a unit
    // that has left Revive.
    Seconds(0.5);
    unit.Stats().DecreasePoints(combat::StatType::Health, 1000);
    EXPECT_EQ(unit.CurrentState(), UnitState::Death);
    Seconds(2);
    EXPECT_EQ(unit.CurrentState(), UnitState::Death);
}

TEST_F(Field, TheDieClipLeadsToDissolveWithTheDeathEffectOrWithout) {
    // The pool here has no template reader, so "vfx/missing" cannot be turned into an effect. The
    // unit has to reach Dissolve all the same, or it would stay in Death.
    for (std::string vfx : {"", "vfx/missing"}) {
        UnitView& unit = Spawn(MakeAsset(4, vfx));
        unit.Stats().DecreasePoints(combat::StatType::Health, 1000);
        // A finished Hit clip must not move a dying unit on; the Die clip does that.
        unit.Model()->AnimationFinish(UnitAnimationType::Hit);
        EXPECT_EQ(unit.CurrentState(), UnitState::Death);
        unit.Model()->AnimationFinish(UnitAnimationType::Die);
        EXPECT_EQ(unit.CurrentState(), UnitState::Dissolve) << "death effect '" << vfx << "'";
        const auto& calls = Anim(unit).calls;
        EXPECT_EQ(calls.back(), "dissolve=1");
    }
}

TEST_F(Field, MoveWalksForMoveTimeEvenInPlaceAndKeepsARunningWalk) {
    UnitView& unit = Spawn();
    unit.Move({6, 0, 0}, 1.0f);
    // Ignored, because a walk is already running. Had it replaced the first, the unit would be
    // heading for x = -6.
    unit.Move({-6, 0, 0}, 0.1f);
    Seconds(0.5);
    // Half of the first walk: 6 units in one second give 3 after 0.5. The tolerance of 0.15 stands
    // for 0.025 seconds at that speed.
    EXPECT_NEAR(unit.Transform().Position().x, 3.0f, 0.15f);
    Seconds(0.55);
    EXPECT_EQ(unit.Transform().Position(), (Vec3{6, 0, 0}));
    EXPECT_EQ(unit.CurrentState(), UnitState::Idle);
    // The unit already stands at the target, yet the walk lasts its full 0.5 seconds: still Move
    // after 0.4, Idle after 0.55. Code that waits for a group can thus rely on the move time and
    // not on the distance.
    unit.Move({6, 0, 0}, 0.5f);
    Seconds(0.4);
    EXPECT_EQ(unit.CurrentState(), UnitState::Move);
    Seconds(0.15);
    EXPECT_EQ(unit.CurrentState(), UnitState::Idle);
    EXPECT_EQ(Anim(unit).calls.back(), "isMove=0");
}

TEST_F(Field, AMoveEndingOnADeadUnitLeavesItDead) {
    UnitView& unit = Spawn();
    // The walk would end at 0.5 seconds, well inside the second that is run. Its end may set Idle
    // just on a unit that is still moving.
    unit.Move({6, 0, 0}, 0.5f);
    unit.Stats().DecreasePoints(combat::StatType::Health, 1000);
    Seconds(1);
    EXPECT_EQ(unit.CurrentState(), UnitState::Death);
}

TEST_F(Field, ClipEventsCompleteTheAbilityAndTheCallback) {
    UnitView& caster = Spawn();
    UnitView& target = Spawn();
    int called = 0;
    caster.Tasks().Run(caster.UseAbility(combat::AbilityID::BaseAttack, {&target}, [&] { ++called; }));
    EXPECT_EQ(caster.CurrentState(), UnitState::Ability);
    const auto& calls = Anim(caster).calls;
    // The last four calls are compared, which skips what Initialize recorded. The trigger has to
    // come last, since the animator picks its transition from the parameters that are set by then.
    EXPECT_EQ(std::vector<std::string>(calls.end() - 4, calls.end()),
              (std::vector<std::string>{"isBattle=1", "speedMultiplier=1.500000", "id=0", "ability"}));
    // The recording animator plays no clips, so no event arrives by itself and the ability stays
    // open.
    loop.RunFrames(3);
    EXPECT_EQ(caster.CurrentState(), UnitState::Ability) << "nothing ends it but its hit";
    // Stands in for the clip's hit event: it applies the damage at once, and the return to Idle
    // and the callback follow within the two frames run below.
    caster.Model()->HandleAnimationEvent(0, "Affect");
    EXPECT_LT(target.Stats().GetStatPoints(combat::StatType::Health), 100.0f);
    loop.RunFrames(2);
    EXPECT_EQ(caster.CurrentState(), UnitState::Idle);
    EXPECT_EQ(called, 1);
}

// The multiple attack's later rounds outlive the Affect that started them: a target that went
// back to the pool, and came out again as another unit, takes no hit of the old round.
TEST_F(Field, AMultipleAttacksRoundSparesATargetGivenBackToThePool) {
    auto asset = MakeAsset();
    combat::AbilityAssetValues chain;
    chain.name = "chain";
    // The rounds are 0.5 seconds apart and run on the loop's tasks, not on those of a unit. For
    // three targets they fall at 0, 0.5 and 1.0 seconds, so the 1.1 seconds below cover them all.
    asset->autoAttack.asset = std::make_shared<combat::MultipleAttackAsset>(std::move(chain), Strike(), 0.5f, loop.Tasks());
    UnitView& caster = Spawn(asset);
    UnitView& a = Spawn();
    UnitView& b = Spawn();
    UnitView& c = Spawn();
    caster.Tasks().Run(caster.UseAbility(combat::AbilityID::BaseAttack, {&a, &b, &c}));
    caster.Model()->HandleAnimationEvent(0, "Affect");
    EXPECT_LT(a.Stats().GetStatPoints(combat::StatType::Health), 100.0f) << "the first round hits at once";

    b.Despawn();
    UnitView& next = Spawn();
    // Same address, different life. A comparison of pointers cannot tell the two apart, so the
    // attack has to recognise in another way that its target was given back.
    ASSERT_EQ(&next, &b) << "the pool hands the same view out again";
    Seconds(1.1);
    EXPECT_EQ(next.Stats().GetStatPoints(combat::StatType::Health), 100.0f);
    EXPECT_LT(c.Stats().GetStatPoints(combat::StatType::Health), 100.0f) << "the rounds go on past it";
}

TEST_F(Field, UseAbilityCallsBackAtOnceWithoutActing) {
    UnitView& caster = Spawn();
    UnitView& target = Spawn();
    UnitView& dead = Spawn();
    dead.Stats().DecreasePoints(combat::StatType::Health, 1000);
    int called = 0;
    caster.Tasks().Run(caster.UseAbility(combat::AbilityID::BaseAttack, {}, [&] { ++called; }));
    dead.Tasks().Run(dead.UseAbility(combat::AbilityID::BaseAttack, {&target}, [&] { ++called; }));
    // Both callbacks have come before a frame ran: one for an empty target list, one for a dead
    // caster. A caller that counts callbacks is therefore never left waiting by a refused ability.
    EXPECT_EQ(called, 2);
    EXPECT_EQ(caster.CurrentState(), UnitState::Idle);

    // None: the ability state is entered, nothing is played, and it ends on the next frame.
    caster.Tasks().Run(caster.UseAbility(combat::AbilityID::None, {&target}, [&] { ++called; }));
    EXPECT_EQ(caster.CurrentState(), UnitState::Ability);
    loop.RunFrames(2);
    EXPECT_EQ(caster.CurrentState(), UnitState::Idle);
    // The two refused calls and the one with None, which also calls back once.
    EXPECT_EQ(called, 3);
    EXPECT_EQ(target.Stats().GetStatPoints(combat::StatType::Health), 100.0f);
}

TEST_F(Field, AUnitThatDiesWhileWaitingForIdleCallsBackWithoutActing) {
    UnitView& caster = Spawn();
    UnitView& target = Spawn();
    // The walk takes a second, so the ability below has to wait for Idle and is still waiting when
    // the unit dies two frames later.
    caster.Move({1, 0, 0}, 1);
    int called = 0;
    caster.Tasks().Run(caster.UseAbility(combat::AbilityID::BaseAttack, {&target}, [&] { ++called; }));
    loop.RunFrames(2);
    caster.Stats().DecreasePoints(combat::StatType::Health, 1000);
    loop.RunFrames(2);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(caster.CurrentState(), UnitState::Death);
}

TEST_F(Field, AReusedUnitKeepsNothingOfItsLastLife) {
    UnitView& first = Spawn();
    UnitView& target = Spawn();
    UnitModel* model = first.Model();
    int oldEvents = 0, called = 0;
    // These handlers are left connected on purpose; giving the unit back has to drop them, on the
    // view and on the model.
    first.OnDamage.Add([&](UnitView&, float) { ++oldEvents; });
    model->OnAnimationFinish.Add([&](UnitAnimationType) { ++oldEvents; });
    first.Move({9, 0, 0}, 1);
    // Waits for the walk to end, so the unit goes back to the pool with both a walk and an ability
    // pending.
    first.Tasks().Run(first.UseAbility(combat::AbilityID::BaseAttack, {&target}, [&] { ++called; }));
    first.Despawn();
    first.Despawn();  // a second give-back changes nothing
    EXPECT_EQ(called, 0) << "still waiting for idle";
    loop.RunFrames(1);
    EXPECT_EQ(called, 1) << "the pooled unit's wait ends without acting";

    UnitView& again = Spawn();
    EXPECT_EQ(&again, &first) << "last in, first out";
    EXPECT_EQ(again.Model(), model);
    // Would raise oldEvents if the damage handler had survived. The Die clip on the next line
    // tests the model's handler, and it also must not push a living unit into Dissolve.
    again.Stats().DecreasePoints(combat::StatType::Health, 10);
    model->AnimationFinish(UnitAnimationType::Die);
    // Longer than the old walk of one second, so a leftover of it would have moved the unit
    // towards x = 9 by now.
    Seconds(2);
    EXPECT_EQ(oldEvents, 0);
    EXPECT_EQ(again.CurrentState(), UnitState::Idle);
    EXPECT_EQ(again.Transform().Position(), Vec3::Zero()) << "the old walk is gone";
    EXPECT_EQ(target.Stats().GetStatPoints(combat::StatType::Health), 100.0f);
}

TEST_F(Field, ATimedEffectWorksOnAReusedUnit) {
    UnitView& first = Spawn(MakeAsset(), 100);
    // Giving the unit back stops the work of its first life. The effect below shows that timed
    // work can start again in the second.
    first.Despawn();
    UnitView& unit = Spawn(MakeAsset(), 100);
    ASSERT_EQ(&unit, &first);
    // Half health leaves room for the heal to show; at full health a heal could not be seen.
    unit.Stats().SetStatPoints(combat::StatType::Health, 50);
    combat::EffectList heal{std::make_shared<combat::EffectHeal>(
        combat::StatModificationList{combat::MakeStat(combat::StatType::HealValue, 10)}, 2, 0.5f)};
    unit.ApplyEffects(heal);
    Seconds(1.2);
    EXPECT_GT(unit.Stats().GetStatPoints(combat::StatType::Health), 50.0f);
}

// The shipped unit content, read as start-up reads it, on a pool that resolves shipped templates.
struct ShippedUnits {
    // Each step needs the one before it: the attack kinds are registered before the abilities are
    // loaded, the abilities are passed to the unit config, and the manager works on that config
    // and the pool. The component types are added before the first template that uses them is
    // read.
    explicit ShippedUnits(Field& f) : animations(REELBOUND_DATA_DIR), reader(REELBOUND_DATA_DIR, f.registry) {
        f.registry.Register<engine::render::SpriteRenderer>("SpriteRenderer");
        f.registry.Register<engine::animation::Animator>("Animator");
        game::battle::RegisterBattleAnimationBehaviours(animations.Behaviours());
        f.container.BindInstance(animations);
        // A second pool beside the field's own, this one with a reader, so that shipped model
        // templates can be found by name.
        pool = std::make_unique<TemplatePool>(f.world, f.registry, &reader, f.container);
        combat::RegisterAttackKinds(kinds, combat::AttackKindContext{f.random, f.loop.Tasks()});
        abilities = combat::content::LoadAbilityFolder(combat::content::DefaultAbilityFolder(), kinds);
        config = UnitsConfig::Load(REELBOUND_DATA_DIR, abilities);
        manager = std::make_unique<UnitsManager>(config, *pool);
    }
    engine::animation::AnimatorControllerLibrary animations;
    engine::scene::TemplateReader reader;
    // Declared after the reader it uses, and the manager comes last of all, so destruction runs
    // manager, pool, reader.
    std::unique_ptr<TemplatePool> pool;
    combat::content::AbilityKindRegistry kinds;
    combat::content::AbilityLibrary abilities;
    UnitsConfig config;
    std::unique_ptr<UnitsManager> manager;
};

TEST_F(Field, UnitsManagerMakesShippedUnitsAndReusesViewsAndModels) {
    ShippedUnits shippedUnits(*this);
    UnitsManager& manager = *shippedUnits.manager;
    auto knightData = std::make_shared<game::model::UnitData>("Knight", 0, 4);
    const combat::StatModificationList stats{combat::MakeStat(combat::StatType::Health, 140)};

    // A character without a definition gives null, so callers have to check the result.
    EXPECT_EQ(manager.CreateUnit(std::make_shared<game::model::UnitData>("Ghost", 0, 0), stats, {}, {}), nullptr);
    UnitView* knight = manager.CreateUnit(knightData, stats, {2, 0, 0}, engine::scene::Quat::Identity());
    ASSERT_NE(knight, nullptr);
    ASSERT_NE(knight->Model(), nullptr);
    EXPECT_EQ(knight->Model()->Transform().Parent(), &knight->ModelContainer());
    EXPECT_EQ(knight->Transform().Position(), (Vec3{2, 0, 0}));
    EXPECT_EQ(knight->Abilities().Abilities().size(), 4u) << "three actives at tier 4 and the base attack";
    EXPECT_GT(knight->GetPoint(game::battle::UnitModelPointType::Top).y, 1.0f);
    EXPECT_EQ(knight->CurrentState(), UnitState::Idle);
    UnitModel* knightModel = knight->Model();

    knight->Despawn();
    UnitView* druid = manager.CreateUnit(std::make_shared<game::model::UnitData>("Druid", 0, 0), stats, {}, {});
    // The last view given back serves the next unit whatever its character, so a pointer to a
    // despawned unit may soon show a different one.
    EXPECT_EQ(druid, knight) << "every unit shares the view pool";
    EXPECT_NE(druid->Model(), knightModel);
    UnitView* second = manager.CreateUnit(knightData, stats, {}, {});
    // The Knight's model had stayed in its own pool while the view went to the Druid. The second
    // Knight joins that old model to another view.
    EXPECT_EQ(second->Model(), knightModel) << "units of one character share its model pool";
}

// The shipped models on the engine's animator: the clips' own events hit and end the ability,
// and the Die clip's listener leads a death to Dissolve.
TEST_F(Field, ShippedClipsCompleteAnAbilityAndLeadADeathToDissolve) {
    ShippedUnits shippedUnits(*this);
    UnitsManager& manager = *shippedUnits.manager;
    const combat::StatModificationList stats{combat::MakeStat(combat::StatType::Health, 140),
                                             combat::MakeStat(combat::StatType::PhysicalDamage, 9)};

    // Each pass gives both units back at its end, so from the second pass on the views are reused,
    // and leftovers of an earlier fight would show here.
    for (const char* id : {"Knight", "Pyromancer", "Wolf"}) {
        SCOPED_TRACE(id);
        UnitView* caster = manager.CreateUnit(std::make_shared<game::model::UnitData>(id, 0, 0), stats, {}, {});
        UnitView* target = manager.CreateUnit(std::make_shared<game::model::UnitData>("Slime", 0, 0), stats, {5, 0, 0}, {});
        ASSERT_TRUE(caster && target);
        int called = 0;
        caster->Tasks().Run(caster->UseAbility(combat::AbilityID::BaseAttack, {target}, [&] { ++called; }));
        // No event is raised by hand in this test: the frames run by the loop play the clip, and
        // its own event has to end the ability.
        EXPECT_TRUE(loop.RunUntil([&] { return called == 1; }, 600)) << "the clip's Affect ends the ability";
        EXPECT_LT(target->Stats().GetStatPoints(combat::StatType::Health), 140.0f);
        EXPECT_EQ(caster->CurrentState(), UnitState::Idle);

        target->Stats().DecreasePoints(combat::StatType::Health, 1000);
        EXPECT_EQ(target->CurrentState(), UnitState::Death);
        // Reached through the listener on the Die state, which reports the finished clip to the
        // model.
        EXPECT_TRUE(loop.RunUntil([&] { return target->CurrentState() == UnitState::Dissolve; }, 600));
        caster->Despawn();
        target->Despawn();
    }
}

// The player sees every attack kind: each is the base attack or an active of at least two
// shipped units.
TEST_F(Field, EveryAttackKindIsUsedByAtLeastTwoShippedUnits) {
    ShippedUnits shippedUnits(*this);
    // Keyed by the concrete class of the asset, found with typeid on the object itself. The set
    // counts a unit once, even if two of its abilities are of the same kind.
    std::map<std::string, std::set<std::string>> unitsByKind;
    for (const auto& [id, asset] : shippedUnits.config.units)
        for (const auto& a : asset->GetActiveAbilities(game::battle::kMaxStoredTier, true))
            if (a.asset) unitsByKind[typeid(*a.asset).name()].insert(id);
    // Fixed on purpose as an exact number: a kind that no shipped unit uses would not appear in
    // the map at all, and the loop below could not miss it. Shipping a unit with a new kind means
    // raising this number.
    EXPECT_EQ(unitsByKind.size(), 9u);
    for (const auto& [kind, units] : unitsByKind) EXPECT_GE(units.size(), 2u) << kind;
}

// The wolf's twin_slash is a series of two: its clip's two Affect events hit twice, and the
// second ends the ability.
TEST_F(Field, AShippedSeriesHitsOncePerAffectOfItsClip) {
    ShippedUnits shippedUnits(*this);
    // No physical damage of its own: each hit is then the one change of the ability's wind damage.
    const combat::StatModificationList stats{combat::MakeStat(combat::StatType::Health, 500)};
    UnitView* wolf = shippedUnits.manager->CreateUnit(std::make_shared<game::model::UnitData>("Wolf", 0, 0), stats, {}, {});
    UnitView* target =
        shippedUnits.manager->CreateUnit(std::make_shared<game::model::UnitData>("Slime", 0, 0), stats, {5, 0, 0}, {});
    ASSERT_TRUE(wolf && target);
    int hits = 0, called = 0;
    const auto heard = target->OnDamage.Connect([&](UnitView&, float) { ++hits; });
    wolf->Tasks().Run(wolf->UseAbility(combat::AbilityID::ActiveAbility2, {target}, [&] { ++called; }));
    EXPECT_TRUE(loop.RunUntil([&] { return called == 1; }, 600));
    // Two hits but one callback, so the first Affect must leave the ability open and the second
    // has to close it.
    EXPECT_EQ(hits, 2);
    EXPECT_EQ(wolf->CurrentState(), UnitState::Idle);
}

}  // namespace
