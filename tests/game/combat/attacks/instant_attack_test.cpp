/*
 * Drives the instant attack kinds through a real AbilityEntry and checks whom they hit, when they
 * finish and which views they spawn. ThreeTargets supplies the units and the entry; its Use call
 * builds one ability from an asset and activates it, after which the tests feed events by hand. A
 * Visualize event shows a stage's effect, while an Affect event deals the damage and reports the
 * ability as realized. Hits are read back from health listeners in the order they land.
 */
#include "game/combat/attacks/instant_attack.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../combat_fakes.h"
#include "engine/data/document.h"
#include "engine/random/random.h"
#include "engine/tasks/scheduler.h"
#include "game/combat/abilities/ability_entry.h"
#include "game/combat/attacks/attack_kinds.h"
#include "game/combat/content/ability_kind_registry.h"

using namespace game::combat;
using namespace combat_test;
using engine::random::ScriptedRandom;

namespace {

AbilityAssetValues Values(std::vector<AbilityImplementationStage> stages = {}) {
    AbilityAssetValues v;
    v.name = "strike";
    // A single damage element causes one health change per hit, so an entry in hitOrder stands for
    // one hit.
    v.stats = {MakeStat(StatType::PhysicalDamage, 10)};
    v.implementationStages = std::move(stages);
    return v;
}

// A caster and three targets, each with 1000 health, none of them able to dodge or crit.
struct ThreeTargets {
    ThreeTargets() : caster(rolls), a(rolls), b(rolls), c(rolls), entry(views) {
        rolls.SetFallback(100, 0);
        for (FakeUnit* u : {&a, &b, &c}) {
            // Health is set before the listener is added, so hitOrder starts empty and collects
            // only later changes. The listener captures this, so the fixture must stay where it
            // was built.
            u->stats.Initialize(StatModificationList{MakeStat(StatType::Health, 1000)});
            u->stats.AddStatPointChangeListener(StatType::Health,
                                                [this, u](StatEntity&, float) { hitOrder.push_back(Name(u)); });
        }
        entry.SetCaster(&caster);
        entry.SetTargets({&a, &b, &c});
    }
    std::string Name(const FakeUnit* u) const { return u == &a ? "a" : u == &b ? "b" : "c"; }
    // Initializes the entry with one instance of the asset and activates it as the ability state does.
    AbilityAbstract& Use(const AbilityAsset& asset) {
        AbilityList list{asset.GetAbility(entry, AbilityData{AbilityID::BaseAttack, 1})};
        // The targets are copied out before Initialize and set again after it, so the ability is
        // activated against the targets the test chose, whatever Initialize does with them.
        TargetList targets = entry.Targets();
        entry.Initialize(list);
        entry.SetCaster(&caster);
        entry.SetTargets(targets);
        entry.SetAbilityRealizedCallback([this] { ++realized; });
        entry.AbilityActivate(AbilityID::BaseAttack);
        // The local list ends with this call, so the returned reference relies on the entry
        // keeping its own share of the ability.
        return *list.front();
    }
    // Declaration order matters: the units are built with a reference to rolls and the entry with
    // one to views, so both sources must come first and be destroyed last.
    ScriptedRandom rolls;
    FakeUnit caster, a, b, c;
    RecordingViewSpawner views;
    AbilityEntry entry;
    std::vector<std::string> hitOrder;
    int realized = 0;
};

struct KindCase {
    const char* name;
    int drawnTarget;  // the random kind's draw
    std::vector<std::string> hits;
};
// GoogleTest picks this up to print the parameter by name in its messages.
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

class InstantKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(InstantKinds, HitOnAffectAndRealizeOnce) {
    const KindCase& kind = GetParam();
    ThreeTargets f;
    // Kept apart from f.rolls, so the count of integer draws at the end covers the choice of
    // target and nothing else.
    ScriptedRandom draws;
    draws.PushInt(kind.drawnTarget);
    content::AbilityKindRegistry registry;
    engine::tasks::Scheduler scheduler;
    RegisterAttackKinds(registry, AttackKindContext{draws, scheduler});
    const content::AbilityKind* k = registry.Find(kind.name);
    ASSERT_NE(k, nullptr);
    // An empty object is enough here, because these kinds need no fields of their own.
    auto doc = engine::data::Document::Parse("{}", "test.json");
    auto asset = k->make(Values(), doc.Root());

    AbilityAbstract& ability = f.Use(*asset);
    EXPECT_TRUE(ability.IsActive);
    // An event of another type must leave the ability waiting; the hit belongs to Affect alone.
    ability.HandleEvent({AbilityEventType::None, 0});
    EXPECT_TRUE(f.hitOrder.empty());
    ability.HandleEvent({AbilityEventType::Affect, 0});
    EXPECT_EQ(f.hitOrder, kind.hits);
    EXPECT_EQ(f.realized, 1);
    EXPECT_FALSE(ability.IsActive);
    EXPECT_EQ(f.entry.CurrentAbility(), nullptr);
    // A value was pushed for every kind, but only random_instant may take it.
    EXPECT_EQ(draws.IntDraws(), std::string(kind.name) == "random_instant" ? 1 : 0);
}

// For random_instant the draw is an index into the target list: 2 in {a, b, c} gives c. The kind
// name becomes the test name suffix, so it must consist of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(AttackKinds, InstantKinds,
                         ::testing::Values(KindCase{"instant", 0, {"a"}},
                                           KindCase{"mass_instant", 0, {"a", "b", "c"}},
                                           KindCase{"random_instant", 2, {"c"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Records the effect list it is handed.
class ListRecorder final : public IAbilityEffectsHandler {
public:
    // Plain pointers, kept only to compare identity; they own nothing.
    std::vector<const EffectAbstract*> received;
    void ApplyEffects(const EffectList& effects) override { received.push_back(effects.at(0).get()); }
    Vec3 GetAffectPoint() override { return {}; }
    Vec3 GetAffectPoint(AbilityAffectPointType) override { return {}; }
};

TEST(MassInstantAttack, SharesOneEffectListAndSkipsMissingTargets) {
    ThreeTargets f;
    ListRecorder first, last;
    // The null sits between two live targets, so reaching the last one proves that the attack
    // steps over the gap instead of stopping there.
    f.entry.SetTargets({&first, nullptr, &last});
    AbilityAbstract& ability = f.Use(*std::make_shared<MassInstantAttackAsset>(Values()));
    ability.HandleEvent({AbilityEventType::Affect, 0});
    ASSERT_EQ(first.received.size(), 1u);
    ASSERT_EQ(last.received.size(), 1u);
    EXPECT_EQ(first.received[0], last.received[0]);
    EXPECT_EQ(f.realized, 1);
}

TEST(InstantAttack, WithNoTargetStillCompletes) {
    ThreeTargets f;
    // With nobody to hit, Affect must still realize the ability once.
    f.entry.SetTargets({});
    auto asset = std::make_shared<InstantAttackAsset>(Values());
    AbilityAbstract& ability = f.Use(*asset);
    ability.HandleEvent({AbilityEventType::Affect, 0});
    EXPECT_TRUE(f.hitOrder.empty());
    EXPECT_EQ(f.realized, 1);
}

TEST(InstantAttack, VisualizeSpawnsTheStageEffectAtItsPointAndPlaysIt) {
    ThreeTargets f;
    std::vector<AbilityImplementationStage> stages(3);
    // A stage lists its side, cast point, target point and view. The two points differ in every
    // stage, so using the wrong one would show up in the position.
    stages[0] = {AbilityAffectTargetType::Target, AbilityAffectPointType::Weapon, AbilityAffectPointType::Top, {"vfx/hit"}};
    stages[1] = {AbilityAffectTargetType::Caster, AbilityAffectPointType::Weapon, AbilityAffectPointType::Top, {"vfx/cast"}};
    stages[2] = {AbilityAffectTargetType::Caster, AbilityAffectPointType::Weapon, AbilityAffectPointType::Top, {}};
    auto asset = std::make_shared<InstantAttackAsset>(Values(stages));
    AbilityAbstract& ability = f.Use(*asset);
    // Five events give two views: stage 2 has no view, and 3 and -1 lie outside the three stages.
    for (int i : {0, 1, 2, 3, -1}) ability.HandleEvent({AbilityEventType::Visualize, i});
    ASSERT_EQ(f.views.calls.size(), 2u) << "no effect for a stage without one or an index out of range";
    EXPECT_EQ(f.views.calls[0].templateName, "vfx/hit");
    EXPECT_EQ(f.views.calls[0].position, f.a.GetAffectPoint(AbilityAffectPointType::Top));
    EXPECT_EQ(f.views.calls[1].templateName, "vfx/cast");
    EXPECT_EQ(f.views.calls[1].position, f.caster.GetCastPoint(AbilityAffectPointType::Weapon));
    EXPECT_EQ(f.views.calls[1].rotation, Quat::Identity());
    for (const auto& v : f.views.views) EXPECT_EQ(v->plays, 1);
    EXPECT_EQ(f.realized, 0) << "showing an effect does not complete the ability";
}

TEST(RandomInstantAttack, ShowsTheTargetSideOnTheDrawnTarget) {
    ThreeTargets f;
    ScriptedRandom draws;
    // Index 1 picks b, and the choice is already made when Use returns, before any event arrives.
    draws.PushInt(1);
    std::vector<AbilityImplementationStage> stages(1);
    stages[0] = {AbilityAffectTargetType::Target, AbilityAffectPointType::Default, AbilityAffectPointType::Middle, {"vfx/hit"}};
    auto asset = std::make_shared<RandomInstantAttackAsset>(Values(stages), draws);
    // The reference cast throws std::bad_cast if the asset made another kind of ability.
    auto& ability = dynamic_cast<RandomInstantAttack&>(f.Use(*asset));
    EXPECT_EQ(ability.RandomTarget(), &f.b);
    ability.HandleEvent({AbilityEventType::Visualize, 0});
    ability.HandleEvent({AbilityEventType::Affect, 0});
    EXPECT_EQ(f.hitOrder, (std::vector<std::string>{"b"}));
    EXPECT_EQ(f.views.calls.size(), 1u);
}

}  // namespace
