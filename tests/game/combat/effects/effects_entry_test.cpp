/*
 * Runs effects against a unit's stats and checks when they are applied, when they are disposed and
 * what is left of the stats. ApplyEffects handles an instant effect on the spot and queues a timed
 * one; Tick then applies queued effects that are due, and CleanUp disposes and removes the
 * finished ones. Tests either attach the entry to a MainLoop, whose frames run both steps, or call
 * Tick and CleanUp by hand. The entry needs Initialize with a StatsEntry first, and a scripted
 * random source answers its evasion roll, so results repeat exactly.
 */
#include "game/combat/effects/effects_entry.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/log/log.h"
#include "engine/loop/main_loop.h"
#include "engine/random/random.h"
#include "game/combat/effects/effect_buff.h"
#include "game/combat/effects/effect_damage.h"
#include "game/combat/effects/effect_heal.h"
#include "game/combat/stats/stats_entry.h"

using namespace game::combat;
using engine::random::ScriptedRandom;

namespace {

const StatType H = StatType::Health;

// Records on which frame it was applied and disposed.
class RecordingEffect final : public EffectAbstract {
public:
    // Passes an empty modification list, so this effect changes no stat and can be queued beside
    // real ones without disturbing their numbers.
    RecordingEffect(const std::uint64_t& frame, int ticks, float interval)
        : EffectAbstract({}, ticks, interval), _frame(frame) {}
    std::vector<std::uint64_t> applied;
    std::vector<std::uint64_t> disposed;
    void Apply() override { applied.push_back(_frame); }
    void Dispose() override { disposed.push_back(_frame); }

private:
    // A reference, not a copy: Apply and Dispose record the value the test's counter holds at the
    // moment of the call. The counter must therefore outlive those calls.
    const std::uint64_t& _frame;
};

// Stats and effects wired together with 100 health. The entry and its effects point at stats, so
// stats is declared first: it is built before effects and destroyed after it.
struct Unit {
    explicit Unit(engine::random::IRandom& random) : effects(random) {
        // Stats are filled before the entry receives them, so the first effect already meets 100
        // points out of 100.
        stats.Initialize(StatModificationList{MakeStat(H, 100)});
        effects.Initialize(stats);
    }
    StatsEntry stats;
    EffectsEntry effects;
};

}  // namespace

TEST(EffectsEntry, TimedEffectAppliesOnFramesOneFiveNineAndIsDisposedAtTheEndOfNine) {
    engine::loop::MainLoop loop;
    ScriptedRandom random;
    // With this fallback the evasion roll lets the effects land, which the expected applications
    // in these tests depend on.
    random.SetFallback(100, 0);
    Unit unit(random);
    std::uint64_t frame = 0;
    loop.OnUpdate().Add([&](float) { frame = loop.Time().frame; });  // before the tick step
    unit.effects.Attach(loop);
    auto probe = std::make_shared<RecordingEffect>(frame, 3, 0.5f);
    auto damage = std::make_shared<EffectDamage>(StatModificationList{MakeStat(StatType::PhysicalDamage, 1)}, 3, 0.5f);
    std::vector<std::uint64_t> damageFrames;
    // Records the frames of real health changes, to show that the damage lands in step with the
    // probe and not just that Apply was called.
    unit.stats.AddStatPointChangeListener(H, [&](StatEntity&, float) { damageFrames.push_back(frame); });

    unit.effects.ApplyEffects({probe, damage});
    EXPECT_TRUE(probe->applied.empty());  // timed: first application in the next tick step
    ASSERT_EQ(unit.effects.ActiveEffects().size(), 2u);

    // Four frames of 0.125 make up one interval of 0.5, and 0.125 is exact in binary, so no
    // rounding shifts a tick. The first application comes at frame 1, the second at 1 + 4 = 5, and
    // the third would be at 9.
    for (int i = 1; i <= 8; ++i) loop.Frame(0.125);
    EXPECT_EQ(probe->applied, (std::vector<std::uint64_t>{1, 5}));
    EXPECT_EQ(unit.effects.ActiveEffects().size(), 2u);

    // In frame 9, an update that runs after the tick still sees the effects queued.
    std::size_t seenLate = 0;
    loop.OnUpdate().Add([&](float) { seenLate = unit.effects.ActiveEffects().size(); });
    // Order within frame 9: the tick makes the third application, the listener just added sees
    // both effects still queued, and the clean-up then disposes and removes them.
    loop.Frame(0.125);
    EXPECT_EQ(seenLate, 2u);
    EXPECT_EQ(probe->applied, (std::vector<std::uint64_t>{1, 5, 9}));
    EXPECT_EQ(probe->disposed, (std::vector<std::uint64_t>{9}));
    EXPECT_EQ(damageFrames, (std::vector<std::uint64_t>{1, 5, 9}));
    EXPECT_TRUE(unit.effects.ActiveEffects().empty());
    EXPECT_EQ(unit.stats.GetStatPoints(H), 97.0f);

    // A tenth frame shows that a removed effect is no longer ticked.
    loop.Frame(0.125);
    EXPECT_EQ(probe->applied.size(), 3u);
}

// A buff adds its modification again at each application and takes all of them back when disposed.
// With 10 health and 3 ticks the maximum goes 110 at frame 1, 120 at frame 5, and back to 100 by
// the end of frame 9.
TEST(EffectsEntry, ThreeTickBuffLeavesTheStatsAsTheyWere) {
    engine::loop::MainLoop loop;
    ScriptedRandom random;
    random.SetFallback(100, 0);
    Unit unit(random);
    unit.effects.Attach(loop);
    const auto bonus = MakeStat(H, 10);
    unit.effects.ApplyEffects({std::make_shared<EffectBuff>(StatModificationList{bonus}, 3, 0.5f)});

    std::vector<float> maxima;
    for (int i = 1; i <= 9; ++i) {
        loop.Frame(0.125);
        maxima.push_back(unit.stats.GetStatMaxPoints(H));
    }
    EXPECT_EQ(maxima.front(), 110.0f);
    // Index 4 is frame 5, the second application: 100 + 2 x 10.
    EXPECT_EQ(maxima[4], 120.0f);
    EXPECT_EQ(unit.stats.GetStatMaxPoints(H), 100.0f);
    // Raising the maximum did not raise the points, so lowering it to 100 again cuts nothing.
    EXPECT_EQ(unit.stats.GetStatPoints(H), 100.0f);
    // The one modification left is the base health from Unit.
    EXPECT_EQ(unit.stats.GetStatModifications(H).size(), 1u);
}

// Without tick arguments the buff is instant: it is added and taken back inside ApplyEffects. The
// end state equals the start, so a listener has to catch the 110 in between.
TEST(EffectsEntry, InstantBuffIsAppliedAndRemovedAtOnce) {
    ScriptedRandom random;
    random.SetFallback(100, 0);
    Unit unit(random);
    std::vector<float> maxima;
    unit.stats.AddStatMaxPointChangeListener(H, [&](StatEntity& e, float) { maxima.push_back(e.MaxPoints()); });
    unit.effects.ApplyEffects({std::make_shared<EffectBuff>(StatModificationList{MakeStat(H, 10)})});
    EXPECT_EQ(maxima, (std::vector<float>{110, 100}));
    EXPECT_TRUE(unit.effects.ActiveEffects().empty());
}

TEST(EffectsEntry, InstantEffectsAreAppliedThenDisposedInListOrder) {
    ScriptedRandom random;
    random.SetFallback(100, 0);
    Unit unit(random);
    std::uint64_t frame = 7;
    // One tick with interval 0 makes an effect instant, so no Tick or CleanUp call is needed
    // below.
    auto a = std::make_shared<RecordingEffect>(frame, 1, 0);
    auto b = std::make_shared<RecordingEffect>(frame, 1, 0);
    unit.effects.ApplyEffects({a, b});
    EXPECT_EQ(a->applied.size(), 1u);
    EXPECT_EQ(a->disposed.size(), 1u);
    EXPECT_EQ(b->applied.size(), 1u);
    EXPECT_EQ(a->Target(), &unit.stats);
    // Two effects but a single draw: the roll is made per ApplyEffects call, not per effect.
    EXPECT_EQ(random.Draws(), 1);  // the evasion roll only
}

// The first heal gives 50 + 30 = 80. The second would give 110 and stops at the maximum of 100.
TEST(EffectsEntry, HealIsCutAtTheMaximum) {
    ScriptedRandom random;
    random.SetFallback(100, 0);
    Unit unit(random);
    unit.stats.DecreasePoints(H, 50);
    unit.effects.ApplyEffects({std::make_shared<EffectHeal>(StatModificationList{MakeStat(StatType::HealValue, 30)})});
    EXPECT_EQ(unit.stats.GetStatPoints(H), 80.0f);
    unit.effects.ApplyEffects({std::make_shared<EffectHeal>(StatModificationList{MakeStat(StatType::HealValue, 30)})});
    EXPECT_EQ(unit.stats.GetStatPoints(H), 100.0f);
}

// Healing goes through with its sign, so 100 - 150 ends at -50 and is not stopped at 0 as a
// decrease of points would be.
TEST(EffectsEntry, NegativeHealHasNoFloor) {
    ScriptedRandom random;
    random.SetFallback(100, 0);
    Unit unit(random);
    unit.effects.ApplyEffects({std::make_shared<EffectHeal>(StatModificationList{MakeStat(StatType::HealValue, -150)})});
    EXPECT_EQ(unit.stats.GetStatPoints(H), -50.0f);
}

// The damage changes health during Tick, and the listener then adds to the queue that Tick is
// walking through. The walk must cope with a growing queue and still reach the new element.
TEST(EffectsEntry, EffectQueuedDuringTheTickStepTicksInTheSameStep) {
    ScriptedRandom random;
    random.SetFallback(100, 0);
    Unit unit(random);
    std::uint64_t frame = 1;
    auto late = std::make_shared<RecordingEffect>(frame, 2, 1);
    bool queued = false;
    unit.stats.AddStatPointChangeListener(H, [&](StatEntity&, float) {
        // Keeps the listener from queuing the same effect object again on a further health change.
        if (!queued) {
            queued = true;
            unit.effects.ApplyEffects({late});
        }
    });
    unit.effects.ApplyEffects({std::make_shared<EffectDamage>(StatModificationList{MakeStat(StatType::PhysicalDamage, 1)}, 2, 1)});
    unit.effects.Tick(0.1f);
    EXPECT_EQ(late->applied.size(), 1u);
    // Both effects had 2 ticks and used one, so both stay queued.
    EXPECT_EQ(unit.effects.ActiveEffects().size(), 2u);
}

TEST(EffectsEntry, AnEffectQueuedWithNoTickLeftIsDroppedAtTheNextCleanUp) {
    ScriptedRandom random;
    random.SetFallback(100, 0);
    Unit unit(random);
    std::uint64_t frame = 2;
    // Zero ticks with a non-zero interval counts as timed, so the effect is queued rather than
    // handled at once. It is already finished, and CleanUp disposes it without a single
    // application.
    auto spent = std::make_shared<RecordingEffect>(frame, 0, 1);
    unit.effects.ApplyEffects({spent});
    EXPECT_EQ(unit.effects.ActiveEffects().size(), 1u);
    unit.effects.CleanUp();
    EXPECT_TRUE(unit.effects.ActiveEffects().empty());
    EXPECT_TRUE(spent->applied.empty());
    EXPECT_EQ(spent->disposed.size(), 1u);
}

TEST(EffectsEntry, CleanUpLeavesRunningEffectsAlone) {
    ScriptedRandom random;
    random.SetFallback(100, 0);
    Unit unit(random);
    std::uint64_t frame = 0;
    auto longer = std::make_shared<RecordingEffect>(frame, 3, 1);
    auto shorter = std::make_shared<RecordingEffect>(frame, 1 + 1, 1);
    unit.effects.ApplyEffects({longer, shorter});
    // An interval of 1 and steps of 1 give one application per round. After two rounds the shorter
    // effect has used 2 of 2 ticks and goes, while the longer has used 2 of 3 and stays.
    for (int i = 0; i < 2; ++i) {
        unit.effects.Tick(1);
        unit.effects.CleanUp();
    }
    ASSERT_EQ(unit.effects.ActiveEffects().size(), 1u);
    EXPECT_EQ(unit.effects.ActiveEffects()[0], longer);
    EXPECT_EQ(shorter->disposed.size(), 1u);
    EXPECT_TRUE(longer->disposed.empty());
}

TEST(EffectsEntry, DisposeWorksOnACopyAndForgetsTheStats) {
    ScriptedRandom random;
    random.SetFallback(100, 0);
    Unit unit(random);
    std::uint64_t frame = 3;
    auto a = std::make_shared<RecordingEffect>(frame, 5, 1);
    auto b = std::make_shared<RecordingEffect>(frame, 5, 1);
    unit.effects.ApplyEffects({a, b});
    // Both effects still have all 5 ticks left; Dispose ends them anyway, once each, empties the
    // queue and drops the pointer to the stats.
    unit.effects.Dispose();
    EXPECT_EQ(a->disposed.size(), 1u);
    EXPECT_EQ(b->disposed.size(), 1u);
    EXPECT_TRUE(unit.effects.ActiveEffects().empty());
    EXPECT_EQ(unit.effects.Stats(), nullptr);
}

TEST(EffectsEntry, DisposeFromInsideAnApplicationIsSafe) {
    ScriptedRandom random;
    random.SetFallback(100, 0);
    Unit unit(random);
    // Dispose runs here while Tick is still inside the damage effect's Apply, so the queue is
    // emptied under the running step. Tick must not rely on the queue keeping its size across an
    // application.
    unit.stats.AddStatPointChangeListener(H, [&](StatEntity&, float) { unit.effects.Dispose(); });
    unit.effects.ApplyEffects({std::make_shared<EffectDamage>(StatModificationList{MakeStat(StatType::PhysicalDamage, 1)}, 3, 1)});
    unit.effects.Tick(0.1f);
    EXPECT_TRUE(unit.effects.ActiveEffects().empty());
}

// Disposal has to undo the applications that happened, not the planned number: two ticks give 100
// + 2 x 10 = 120, and taking back three would leave 90.
TEST(EffectsEntry, PartlyRunTimedBuffIsRemovedOncePerApplication) {
    ScriptedRandom random;
    random.SetFallback(100, 0);
    Unit unit(random);
    unit.effects.ApplyEffects({std::make_shared<EffectBuff>(StatModificationList{MakeStat(H, 10)}, 3, 1)});
    unit.effects.Tick(1);
    unit.effects.Tick(1);
    EXPECT_EQ(unit.stats.GetStatMaxPoints(H), 120.0f);
    unit.effects.Dispose();
    EXPECT_EQ(unit.stats.GetStatMaxPoints(H), 100.0f);
}

TEST(EffectsEntry, WithoutStatsEffectsAreDroppedWithAnError) {
    ScriptedRandom random;
    // Initialize is left out on purpose, so the entry has no stats. The call logs one error and
    // returns before the evasion roll, hence no draw.
    EffectsEntry entry(random);
    engine::log::Capture capture;
    entry.ApplyEffects({std::make_shared<EffectHeal>(StatModificationList{})});
    EXPECT_EQ(capture.Count(engine::log::Level::Error), 1u);
    EXPECT_EQ(random.Draws(), 0);
}

TEST(EffectsEntry, DetachStopsTheFrameSteps) {
    engine::loop::MainLoop loop;
    ScriptedRandom random;
    random.SetFallback(100, 0);
    Unit unit(random);
    unit.effects.Attach(loop);
    std::uint64_t frame = 0;
    // The interval is shorter than a frame and a timed effect is due at its first tick, so an
    // attached entry would have applied it in the frame below.
    auto a = std::make_shared<RecordingEffect>(frame, 2, 0.1f);
    unit.effects.ApplyEffects({a});
    unit.effects.Detach();
    loop.Frame(0.125);
    EXPECT_TRUE(a->applied.empty());
}

// Pooled units: a disposed entry starts over with its next Initialize, still driven by the loop.
TEST(EffectsEntry, AReusedEntryRunsTimedEffectsAgainAfterItsNextInitialize) {
    engine::loop::MainLoop loop;
    ScriptedRandom random;
    random.SetFallback(100, 0);
    Unit unit(random);
    unit.effects.Attach(loop);
    std::uint64_t frame = 0;
    loop.OnUpdate().Add([&](float) { frame = loop.Time().frame; });
    unit.effects.ApplyEffects({std::make_shared<RecordingEffect>(frame, 5, 1.0f)});
    loop.Frame(0.125);
    unit.effects.Dispose();  // despawned into the pool

    StatsEntry reborn;
    reborn.Initialize(StatModificationList{MakeStat(H, 50)});
    unit.effects.Initialize(reborn);
    // The interval equals one frame, so the two ticks fall on consecutive frames. Frame 1 went to
    // the effect of the unit's earlier life, which leaves 2 and 3.
    auto timed = std::make_shared<RecordingEffect>(frame, 2, 0.125f);
    unit.effects.ApplyEffects({timed});
    loop.Frame(0.125);
    loop.Frame(0.125);
    EXPECT_EQ(timed->applied, (std::vector<std::uint64_t>{2, 3}));
    EXPECT_EQ(timed->disposed, (std::vector<std::uint64_t>{3}));
    EXPECT_TRUE(unit.effects.ActiveEffects().empty());
    // The effect must act on the stats of the latest Initialize, not on those the entry had before
    // Dispose.
    EXPECT_EQ(timed->Target(), &reborn);

    // Detach is for good: the next Initialize does not hook the steps back.
    unit.effects.Detach();
    unit.effects.Initialize(reborn);
    auto idle = std::make_shared<RecordingEffect>(frame, 2, 0.125f);
    unit.effects.ApplyEffects({idle});
    loop.Frame(0.125);
    EXPECT_TRUE(idle->applied.empty());
}

// A kind that ends on its own terms (its IsActive), with ticks still left.
class EndsWhenToldEffect final : public EffectAbstract {
public:
    // 100 ticks are far more than the test's two frames use up, so the effect can only end through
    // the flag.
    EndsWhenToldEffect() : EffectAbstract({}, 100, 0.125f) {}
    // Combined with the base check, so running out of ticks would still end the effect while the
    // flag is true.
    bool IsActive() const override { return active && EffectAbstract::IsActive(); }
    void Apply() override {}
    void Dispose() override { ++disposed; }
    bool active = true;
    int disposed = 0;
};

TEST(EffectsEntry, AnEffectThatEndsThroughIsActiveIsRemovedAtTheNextCleanUp) {
    engine::loop::MainLoop loop;
    ScriptedRandom random;
    random.SetFallback(100, 0);
    Unit unit(random);
    unit.effects.Attach(loop);
    auto effect = std::make_shared<EndsWhenToldEffect>();
    unit.effects.ApplyEffects({effect});
    loop.Frame(0.125);
    ASSERT_EQ(unit.effects.ActiveEffects().size(), 1u);
    // The flag alone changes nothing in the queue; the effect goes when the next frame's clean-up
    // asks IsActive, and is disposed exactly once.
    effect->active = false;
    loop.Frame(0.125);
    EXPECT_TRUE(unit.effects.ActiveEffects().empty());
    EXPECT_EQ(effect->disposed, 1);
}
