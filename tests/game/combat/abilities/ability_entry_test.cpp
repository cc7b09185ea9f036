/*
 * Checks the entry that owns a unit's set of abilities and tracks which one is running. Initialize
 * supplies the abilities and makes the entry active, AbilityActivate makes one of them current,
 * animation events are passed to that one, and AbilityRealized ends it and fires a one-time
 * callback. Dispose stops all of this until the next Initialize. The probe abilities count the
 * calls they receive, so the tests can tell which ability was reached and how often.
 */
#include "game/combat/abilities/ability_entry.h"

#include <gtest/gtest.h>

#include "../combat_fakes.h"
#include "engine/loop/main_loop.h"

using namespace game::combat;
using namespace combat_test;

namespace {

struct Fixture {
    // The entry has to exist before the abilities, because GetAbility ties each of them to it;
    // hence the abilities are made in the body. The static casts are unchecked and rely on the
    // probe asset producing ProbeAbility objects.
    Fixture() : entry(views) {
        asset = MakeProbeAsset({}, 1.0f);
        base = std::static_pointer_cast<ProbeAbility>(asset->GetAbility(entry, AbilityData{AbilityID::BaseAttack, 1}));
        first = std::static_pointer_cast<ProbeAbility>(asset->GetAbility(entry, AbilityData{AbilityID::ActiveAbility1, 1}));
        entry.Initialize({base, first});
    }
    RecordingViewSpawner views;
    AbilityEntry entry;
    std::shared_ptr<ProbeAbilityAsset> asset;
    std::shared_ptr<ProbeAbility> base, first;
};

}  // namespace

// Both multipliers start at 1, the neutral factor, so an ability used before they are set deals
// its unscaled damage.
TEST(AbilityEntry, Defaults) {
    RecordingViewSpawner views;
    AbilityEntry entry(views);
    EXPECT_FALSE(entry.IsActive());
    EXPECT_EQ(entry.Multiplier(), 1.0f);
    EXPECT_EQ(entry.ComboMultiplier(), 1.0f);
    EXPECT_EQ(entry.ComboValue(), 1);
    EXPECT_EQ(entry.CurrentAbility(), nullptr);
    EXPECT_EQ(entry.Caster(), nullptr);
    EXPECT_TRUE(entry.Targets().empty());
    EXPECT_FALSE(entry.AbilityRealizedCallback());
}

TEST(AbilityEntry, SettersAndNextAbility) {
    Fixture f;
    EXPECT_TRUE(f.entry.IsActive());
    EXPECT_EQ(f.entry.Abilities().size(), 2u);
    f.entry.SetNextAbility(AbilityID::ActiveAbility1);
    EXPECT_EQ(f.entry.NextAbility(), f.first.get());
    // An ID that no listed ability has resolves to null, and the earlier choice does not linger.
    f.entry.SetNextAbility(AbilityID::ActiveAbility3);
    EXPECT_EQ(f.entry.NextAbility(), nullptr);
    f.entry.SetNextAbility(AbilityID::None);
    EXPECT_EQ(f.entry.NextAbility(), nullptr);

    engine::random::ScriptedRandom random;
    FakeUnit a(random), b(random);
    f.entry.SetCaster(&a);
    // Targets keep the order they were given in, and the caster may be among them.
    f.entry.SetTargets({&b, &a});
    EXPECT_EQ(f.entry.Caster(), &a);
    EXPECT_EQ(f.entry.Targets(), (TargetList{&b, &a}));
    f.entry.SetMultiplier(3);
    f.entry.SetComboMultiplier(1.5f);
    f.entry.SetComboValue(2);
    EXPECT_EQ(f.entry.Multiplier(), 3.0f);
    EXPECT_EQ(f.entry.ComboMultiplier(), 1.5f);
    EXPECT_EQ(f.entry.ComboValue(), 2);
}

TEST(AbilityEntry, ActivateByIdMakesTheFirstMatchCurrent) {
    Fixture f;
    auto twin = std::static_pointer_cast<ProbeAbility>(f.asset->GetAbility(f.entry, AbilityData{AbilityID::ActiveAbility1, 1}));
    // Calling Initialize on an entry that is already active replaces its list. Two abilities now
    // share an ID, and list order decides: first wins and twin is never touched.
    f.entry.Initialize({f.base, f.first, twin});
    f.entry.AbilityActivate(AbilityID::ActiveAbility1);
    EXPECT_EQ(f.entry.CurrentAbility(), f.first.get());
    EXPECT_TRUE(f.first->IsActive);
    EXPECT_EQ(f.first->activations, 1);
    EXPECT_EQ(twin->activations, 0);
}

TEST(AbilityEntry, UnknownOrForeignAbilityActivatesNothing) {
    Fixture f;
    f.entry.AbilityActivate(AbilityID::PassiveAbility2);
    f.entry.AbilityActivate(AbilityID::None);
    EXPECT_EQ(f.entry.CurrentAbility(), nullptr);

    RecordingViewSpawner otherViews;
    AbilityEntry other(otherViews);
    // The foreign ability has the same ID as this entry's own base attack. Activation by pointer
    // must therefore check that the object itself belongs to the entry; matching by ID would
    // accept it or start the wrong one.
    auto foreign = f.asset->GetAbility(other, AbilityData{AbilityID::BaseAttack, 1});
    other.Initialize({foreign});
    f.entry.AbilityActivate(foreign.get());
    f.entry.AbilityActivate(static_cast<AbilityAbstract*>(nullptr));
    EXPECT_EQ(f.entry.CurrentAbility(), nullptr);
    EXPECT_FALSE(foreign->IsActive);
}

TEST(AbilityEntry, InactiveEntryActivatesNothing) {
    Fixture f;
    // After Dispose both forms of activation, by ID and by pointer, are ignored, even though the
    // fixture still keeps the abilities alive.
    f.entry.Dispose();
    f.entry.AbilityActivate(AbilityID::BaseAttack);
    f.entry.AbilityActivate(f.base.get());
    EXPECT_EQ(f.entry.CurrentAbility(), nullptr);
    EXPECT_EQ(f.base->activations, 0);
}

TEST(AbilityEntry, DoubleRealizedCallsTheCallbackOnce) {
    Fixture f;
    int calls = 0;
    f.entry.SetAbilityRealizedCallback([&] { ++calls; });
    f.entry.AbilityActivate(AbilityID::BaseAttack);
    f.entry.AbilityRealized(f.base.get());
    // By now nothing is current, so this second report does not match and is dropped. The ability
    // is not deactivated again either, which keeps its count at 1.
    f.entry.AbilityRealized(f.base.get());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(f.entry.CurrentAbility(), nullptr);
    EXPECT_FALSE(f.base->IsActive);
    EXPECT_EQ(f.base->deactivations, 1);
    EXPECT_FALSE(f.entry.AbilityRealizedCallback());
}

TEST(AbilityEntry, RealizedFromAnAbilityThatIsNotCurrentIsIgnored) {
    Fixture f;
    int calls = 0;
    f.entry.SetAbilityRealizedCallback([&] { ++calls; });
    f.entry.AbilityActivate(AbilityID::ActiveAbility1);
    // An ability that is not running must not end the one that is. The callback survives the
    // ignored call too, since it still fires when the current ability ends below.
    f.entry.AbilityRealized(f.base.get());
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(f.entry.CurrentAbility(), f.first.get());
    EXPECT_TRUE(f.first->IsActive);
    EXPECT_EQ(f.base->deactivations, 0);

    f.entry.AbilityRealized();  // the current one
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(f.entry.CurrentAbility(), nullptr);
}

TEST(AbilityEntry, TheCallbackSeesNoCurrentAbilityAndIsClearedAfterwards) {
    Fixture f;
    int second = 0;
    bool currentGone = false;
    // The order inside AbilityRealized matters: the ability is deactivated and stops being
    // current, then the callback runs, and the callback is cleared last. Code in the callback can
    // therefore count on the entry being free.
    f.entry.SetAbilityRealizedCallback([&] {
        currentGone = f.entry.CurrentAbility() == nullptr && !f.base->IsActive;
        // Because clearing comes after the call, a follow-up callback cannot be installed from
        // here; it has to be set once AbilityRealized has returned.
        f.entry.SetAbilityRealizedCallback([&] { ++second; });  // set during the call: cleared too
    });
    f.entry.AbilityActivate(AbilityID::BaseAttack);
    f.entry.AbilityRealized();
    EXPECT_TRUE(currentGone);
    EXPECT_FALSE(f.entry.AbilityRealizedCallback());
    // A second full round with no callback set completes normally and leaves second at 0.
    f.entry.AbilityActivate(AbilityID::BaseAttack);
    f.entry.AbilityRealized();
    EXPECT_EQ(second, 0);
}

// A pooled unit despawned mid-ability: its next life starts as a new entry would, and the old
// ability's late end reaches nobody.
TEST(AbilityEntry, InitializeAfterADisposeMidAbilityStartsClean) {
    Fixture f;
    engine::random::ScriptedRandom random;
    FakeUnit caster(random), target(random);
    int staleCalls = 0;
    // Each value set here differs from its default, so anything carried over into the next life
    // shows up in the checks below.
    f.entry.SetCaster(&caster);
    f.entry.SetTargets({&target});
    f.entry.SetNextAbility(AbilityID::ActiveAbility1);
    f.entry.SetMultiplier(3);
    f.entry.SetComboMultiplier(2.5f);
    f.entry.SetComboValue(4);
    f.entry.SetAbilityRealizedCallback([&] { ++staleCalls; });
    f.entry.AbilityActivate(AbilityID::ActiveAbility1);
    ASSERT_EQ(f.entry.CurrentAbility(), f.first.get());
    // Disposed while first is still current, with its callback pending; that callback must be
    // dropped, not fired.
    f.entry.Dispose();

    // The new ability is made for the same entry object, as reuse keeps the entry and replaces
    // only its contents.
    auto reborn = std::static_pointer_cast<ProbeAbility>(f.asset->GetAbility(f.entry, AbilityData{AbilityID::BaseAttack, 1}));
    f.entry.Initialize({reborn});
    EXPECT_TRUE(f.entry.IsActive());
    EXPECT_EQ(f.entry.CurrentAbility(), nullptr);
    EXPECT_FALSE(f.entry.AbilityRealizedCallback());
    EXPECT_EQ(f.entry.Caster(), nullptr);
    EXPECT_TRUE(f.entry.Targets().empty());
    EXPECT_EQ(f.entry.NextAbilityID(), AbilityID::None);
    EXPECT_EQ(f.entry.Multiplier(), 1.0f);
    EXPECT_EQ(f.entry.ComboMultiplier(), 1.0f);
    EXPECT_EQ(f.entry.ComboValue(), 1);

    f.entry.AbilityRealized(f.first.get());  // the old ability ends late
    EXPECT_EQ(staleCalls, 0);
    int calls = 0;
    // A new callback and a full round show that the entry works again, beyond merely reading as
    // reset: the new callback fires once and the old one stays at zero.
    f.entry.SetAbilityRealizedCallback([&] { ++calls; });
    f.entry.AbilityActivate(AbilityID::BaseAttack);
    f.entry.AbilityRealized();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(staleCalls, 0);
}

// Names are matched exactly: case matters, spaces are not trimmed, and a number such as 2 is not
// taken as an enum value. Text that does not match is still delivered, as type None with its
// integer kept, so an ability must expect None events.
TEST(AbilityEntry, EventsGoToTheCurrentAbilityParsedByExactName) {
    Fixture f;
    f.entry.AbilityActivate(AbilityID::ActiveAbility1);
    f.entry.HandleAnimationEvent(0, "Visualize");
    f.entry.HandleAnimationEvent(3, "Affect");
    f.entry.HandleAnimationEvent(1, "affect");
    f.entry.HandleAnimationEvent(1, "AFFECT");
    f.entry.HandleAnimationEvent(1, " Affect");
    f.entry.HandleAnimationEvent(1, "2");
    f.entry.HandleAnimationEvent(1, "");
    f.entry.HandleAnimationEvent(5, "None");
    const std::vector<AbilityEvent> expected{
        {AbilityEventType::Visualize, 0}, {AbilityEventType::Affect, 3}, {AbilityEventType::None, 1},
        {AbilityEventType::None, 1},      {AbilityEventType::None, 1},   {AbilityEventType::None, 1},
        {AbilityEventType::None, 1},      {AbilityEventType::None, 5},
    };
    EXPECT_EQ(f.first->events, expected);
    EXPECT_TRUE(f.base->events.empty());
}

// The entry has two abilities here but none was activated, so there is no fallback to the first in
// the list or to the base attack.
TEST(AbilityEntry, WithNoCurrentAbilityTheEventIsDropped) {
    Fixture f;
    f.entry.HandleAnimationEvent(0, "Affect");
    EXPECT_TRUE(f.base->events.empty());
    EXPECT_TRUE(f.first->events.empty());
}

TEST(AbilityEntry, AnAbilityMayRealizeItselfFromItsEvent) {
    Fixture f;
    int calls = 0;
    f.entry.SetAbilityRealizedCallback([&] { ++calls; });
    // The probe ends itself from inside its event handler, so the current ability becomes null
    // while HandleAnimationEvent is still running. That method must not use the current ability
    // again after passing the event on.
    f.base->realizeOnAffect = true;
    f.entry.AbilityActivate(AbilityID::BaseAttack);
    f.entry.HandleAnimationEvent(0, "Affect");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(f.entry.CurrentAbility(), nullptr);
}

TEST(AbilityEntry, BothSpawnFormsGoToTheViewPool) {
    Fixture f;
    // With a position and rotation the spawner records a placed view; with the template alone it
    // does not. Either way the caller gets back the view made for that template.
    IPooledView* a = f.entry.Spawn(ViewTemplate{"vfx/hit"}, Vec3{1, 2, 3}, Quat::Identity());
    IPooledView* b = f.entry.Spawn(ViewTemplate{"projectiles/arrow"});
    ASSERT_EQ(f.views.calls.size(), 2u);
    EXPECT_EQ(f.views.calls[0].templateName, "vfx/hit");
    EXPECT_TRUE(f.views.calls[0].placed);
    EXPECT_EQ(f.views.calls[0].position, (Vec3{1, 2, 3}));
    EXPECT_EQ(f.views.calls[0].rotation, Quat::Identity());
    EXPECT_EQ(f.views.calls[1].templateName, "projectiles/arrow");
    EXPECT_FALSE(f.views.calls[1].placed);
    EXPECT_EQ(dynamic_cast<RecordingView*>(a)->name, "vfx/hit");
    EXPECT_EQ(dynamic_cast<RecordingView*>(b)->name, "projectiles/arrow");
}

// A frame of 0.25 with a fixed step of 0.125 gives two physics updates but one update and one end
// of frame. The running ability's cooldown drops from 1 to 0.75.
TEST(AbilityEntry, PerFrameWorkRunsOnlyWhileActive) {
    Fixture f;
    engine::loop::MainLoop loop;
    loop.SetFixedDeltaTime(0.125f);
    f.entry.Attach(loop);
    f.entry.AbilityActivate(AbilityID::ActiveAbility1);  // cooldown 1
    loop.Frame(0.25);
    // Updates reach every ability in the list, not just the current one; being active only decides
    // whether the cooldown counts down.
    EXPECT_EQ(f.base->updates, 1);
    EXPECT_EQ(f.first->updates, 1);
    EXPECT_EQ(f.first->physicsUpdates, 2);
    EXPECT_EQ(f.first->endOfFrames, 1);
    EXPECT_EQ(f.first->CurrentCooldown, 0.75f);
    EXPECT_EQ(f.base->CurrentCooldown, 0.0f);  // not active: no countdown

    // The entry is still attached to the loop here, so it is the inactive state alone that holds
    // back the per-frame calls.
    f.entry.Dispose();
    loop.Frame(0.25);
    EXPECT_EQ(f.first->updates, 1);
    EXPECT_EQ(f.first->physicsUpdates, 2);
    EXPECT_EQ(f.first->endOfFrames, 1);
    EXPECT_EQ(f.first->CurrentCooldown, 0.75f);

    // Making the entry active again first means that only Detach can explain why the next frame
    // does not reach the abilities.
    f.entry.Initialize({f.base, f.first});
    f.entry.Detach();
    loop.Frame(0.25);
    EXPECT_EQ(f.first->updates, 1);
}
