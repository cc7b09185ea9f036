/*
 * Drives a StatsEntry through its public calls and pins down what they leave behind in points,
 * maximum, stored modifications and listener events. A modification goes into the list of a stat
 * type, the maximum is worked out from that list, and the points then follow the maximum. Each
 * test builds its own entry, so no state passes between them. A modification that is to be taken
 * out again is kept in a variable, because removal looks for that same modification and not for an
 * equal one.
 */
#include "game/combat/stats/stats_entry.h"

#include <gtest/gtest.h>

#include <vector>

using namespace game::combat;

namespace {
const StatType H = StatType::Health;
}

TEST(StatsEntry, StatsAreCreatedLazilyByAnyReadOrWrite) {
    StatsEntry s;
    EXPECT_EQ(s.StatCount(), 0u);
    EXPECT_EQ(s.FindStatEntity(H), nullptr);
    EXPECT_TRUE(s.PeekStatModifications(H).empty());
    EXPECT_EQ(s.StatCount(), 0u);  // peeking creates nothing

    // Both reads name the same type, so together they create one stat; the Armor read below
    // creates the second.
    EXPECT_EQ(s.GetStatPoints(H), 0.0f);
    EXPECT_EQ(s.GetStatMaxPoints(H), 0.0f);
    EXPECT_EQ(s.StatCount(), 1u);
    EXPECT_TRUE(s.GetStatModifications(StatType::Armor).empty());
    EXPECT_EQ(s.StatCount(), 2u);
    // The creating and the finding lookup must lead to the same object, or a change made through
    // one would be missed through the other.
    EXPECT_EQ(&s.GetStatEntity(H), s.FindStatEntity(H));
}

TEST(StatsEntry, ForwardsEveryValueOperation) {
    StatsEntry s;
    s.SetStatMaxPoints(H, 10);
    s.SetStatPoints(H, 8);
    s.DecreasePoints(H, 3);
    EXPECT_EQ(s.GetStatPoints(H), 5.0f);
    s.IncreasePoints(H, 1);
    EXPECT_EQ(s.GetStatPoints(H), 6.0f);
    s.IncreaseMaxPoints(H, 5);
    EXPECT_EQ(s.GetStatMaxPoints(H), 15.0f);
    // 15 - 12 leaves a maximum of 3, below the 6 points held, so the points come down to 3 with
    // it.
    s.DecreaseMaxPoints(H, 12);
    EXPECT_EQ(s.GetStatMaxPoints(H), 3.0f);
    EXPECT_EQ(s.GetStatPoints(H), 3.0f);
}

TEST(StatsEntry, FullStaysFullAndNotFullKeepsItsPoints) {
    StatsEntry s;
    const auto base = MakeStat(H, 100);
    s.Initialize(StatModificationList{base});
    EXPECT_EQ(s.GetStatPoints(H), 100.0f);

    // The second number adds a share of the flat sum: 100 * (1 + 0.5) = 150.
    const auto bonus = MakeStat(H, 0, 0.5f, 0);
    s.AddStatModification(bonus);
    EXPECT_EQ(s.GetStatMaxPoints(H), 150.0f);
    EXPECT_EQ(s.GetStatPoints(H), 150.0f);  // was full: raised to the new maximum

    // 150 - 50 leaves 100 points, exactly the maximum once the bonus is gone, so the stat is full
    // again. That is why 30 more come off below before the bonus returns.
    s.DecreasePoints(H, 50);
    s.RemoveStatModification(bonus);
    EXPECT_EQ(s.GetStatMaxPoints(H), 100.0f);
    EXPECT_EQ(s.GetStatPoints(H), 100.0f);  // not full, but cut to the new maximum

    s.DecreasePoints(H, 30);
    s.AddStatModification(bonus);
    EXPECT_EQ(s.GetStatMaxPoints(H), 150.0f);
    EXPECT_EQ(s.GetStatPoints(H), 70.0f);  // not full: keeps its points
}

TEST(StatsEntry, RemovalIsByIdentityAndRemovesOnlyTheOneNamed) {
    StatsEntry s;
    const auto first = MakeStat(H, 10);
    const auto second = MakeStat(H, 10);
    s.AddStatModification(first);
    s.AddStatModification(second);
    EXPECT_EQ(s.GetStatMaxPoints(H), 20.0f);

    // The two modifications have equal values, so the size alone would not show which one went;
    // the check of element 0 does.
    s.RemoveStatModification(second);
    ASSERT_EQ(s.GetStatModifications(H).size(), 1u);
    EXPECT_EQ(s.GetStatModifications(H)[0], first);
    EXPECT_EQ(s.GetStatMaxPoints(H), 10.0f);

    s.RemoveStatModification(MakeStat(H, 10));  // equal value, different modification: nothing
    EXPECT_EQ(s.GetStatModifications(H).size(), 1u);
}

TEST(StatsEntry, RemovalTakesTheFirstOccurrence) {
    StatsEntry s;
    const auto a = MakeStat(H, 10);
    const auto b = MakeStat(H, 1);
    s.AddStatModifications(StatModificationList{a, b, a});
    // From a, b, a the first a goes and b, a is left; taking the last would leave a, b, and taking
    // both would leave b alone.
    s.RemoveStatModification(a);
    EXPECT_EQ(s.GetStatModifications(H), (StatModificationList{b, a}));
}

TEST(StatsEntry, TwoArgumentFormIsStoredButNotCounted) {
    StatsEntry s;
    s.Initialize(StatModificationList{MakeStat(H, 100)});
    const auto armor = MakeStat(StatType::Armor, 50);
    // The key given here decides the list, not the modification's own type. The Armor value
    // therefore sits in the Health list, adds nothing to the Health maximum and creates no Armor
    // stat.
    s.AddStatModification(H, armor);
    EXPECT_EQ(s.GetStatModifications(H).size(), 2u);
    EXPECT_EQ(s.GetStatModifications(H)[1], armor);
    EXPECT_EQ(s.GetStatMaxPoints(H), 100.0f);
    EXPECT_EQ(s.FindStatEntity(StatType::Armor), nullptr);

    s.RemoveStatModification(H, armor);
    EXPECT_EQ(s.GetStatModifications(H).size(), 1u);
}

TEST(StatsEntry, RemoveListUndoesAddList) {
    StatsEntry s;
    s.Initialize(StatModificationList{MakeStat(H, 100), MakeStat(StatType::FireResistance, 0.1f)});
    const StatModificationList buff{MakeStat(H, 20), MakeStat(StatType::FireResistance, 0.2f), MakeStat(H, 0, 0.1f, 0)};
    s.AddStatModifications(buff);
    // The flat parts are summed before the share is applied: (100 + 20) * (1 + 0.1) = 132.
    // Applying the share to the 100 alone would give 130.
    EXPECT_EQ(s.GetStatMaxPoints(H), 132.0f);
    s.RemoveStatModifications(buff);
    EXPECT_EQ(s.GetStatMaxPoints(H), 100.0f);
    EXPECT_EQ(s.GetStatPoints(H), 100.0f);
    EXPECT_EQ(s.GetStatModifications(StatType::FireResistance).size(), 1u);
}

TEST(StatsEntry, ListFormsAcceptTheEntrysOwnList) {
    StatsEntry s;
    s.AddStatModifications(StatModificationList{MakeStat(H, 1), MakeStat(H, 2)});
    // The argument comes from the list that the call itself shrinks. Erasing from it while walking
    // it would skip the second modification and leave it behind.
    s.RemoveStatModifications(s.GetStatModifications(H));
    EXPECT_TRUE(s.GetStatModifications(H).empty());
}

TEST(StatsEntry, InitializeFillsEveryStatAndStaleStatsGoToZero) {
    StatsEntry s;
    s.Initialize(StatModificationList{MakeStat(H, 100), MakeStat(StatType::Armor, 5), MakeStat(H, 0, 1, 0)});
    EXPECT_EQ(s.GetStatPoints(H), 200.0f);
    EXPECT_EQ(s.GetStatMaxPoints(H), 200.0f);
    EXPECT_EQ(s.GetStatPoints(StatType::Armor), 5.0f);

    s.DecreasePoints(H, 150);
    // Health stands at 50 of 200 here. A second Initialize replaces the modifications and refills
    // the points instead of keeping the 50, and Armor, absent from the new list, loses its 5.
    s.Initialize(StatModificationList{MakeStat(H, 80)});
    EXPECT_EQ(s.GetStatPoints(H), 80.0f);
    EXPECT_EQ(s.GetStatMaxPoints(H), 80.0f);
    EXPECT_EQ(s.GetStatPoints(StatType::Armor), 0.0f);
    EXPECT_EQ(s.GetStatMaxPoints(StatType::Armor), 0.0f);
    EXPECT_TRUE(s.GetStatModifications(StatType::Armor).empty());
}

TEST(StatsEntry, InitializeEventsReachOnlyListenersRegisteredBefore) {
    StatsEntry s;
    std::vector<float> early;
    // The value passed to a listener is the change, not the new total, which is why the later
    // decrease by 5 arrives as -5.
    s.AddStatPointChangeListener(H, [&](StatEntity&, float v) { early.push_back(v); });
    s.Initialize(StatModificationList{MakeStat(H, 50)});
    // SetMaxPoints(50) raises 0 (points stay 0), then SetPoints(50) raises 50.
    EXPECT_EQ(early, (std::vector<float>{0, 50}));

    std::vector<float> late;
    s.AddStatPointChangeListener(H, [&](StatEntity&, float v) { late.push_back(v); });
    s.DecreasePoints(H, 5);
    EXPECT_EQ(late, (std::vector<float>{-5}));
}

TEST(StatsEntry, ListenersArePerTypeAndCombine) {
    StatsEntry s;
    std::vector<std::pair<StatType, float>> points, maxima;
    // The returned listener refers to the vector handed in and not to a copy, so that vector has
    // to outlive the events it records.
    auto record = [](auto& out) { return [&out](StatEntity& e, float v) { out.emplace_back(e.Type(), v); }; };
    s.AddStatPointChangeListener(H, record(points));
    const auto second = s.AddStatPointChangeListener(H, record(points));
    s.AddStatMaxPointChangeListener(H, record(maxima));

    s.SetStatMaxPoints(StatType::Armor, 3);  // another type: nobody hears it
    // A new maximum raises a point event too, even with a change of 0, so each of the two point
    // listeners adds {H, 0}.
    s.SetStatMaxPoints(H, 10);
    EXPECT_EQ(points, (std::vector<std::pair<StatType, float>>{{H, 0}, {H, 0}}));
    EXPECT_EQ(maxima, (std::vector<std::pair<StatType, float>>{{H, 10}}));

    // The value returned on adding names one subscription; the other, made by the same helper,
    // goes on recording.
    s.RemoveStatPointChangeListener(H, second);
    points.clear();
    s.SetStatPoints(H, 4);
    EXPECT_EQ(points, (std::vector<std::pair<StatType, float>>{{H, 4}}));
    EXPECT_EQ(s.PointListenerCount(H), 1u);
    s.RemoveStatPointChangeListener(StatType::Mana, 12345);  // no entry: nothing
    EXPECT_EQ(s.PointListenerCount(StatType::Mana), 0u);
}

TEST(StatsEntry, NothingStaysSubscribedAfterDispose) {
    StatsEntry s;
    int calls = 0;
    s.AddStatPointChangeListener(H, [&](StatEntity&, float) { ++calls; });
    s.AddStatMaxPointChangeListener(H, [&](StatEntity&, float) { ++calls; });
    s.Initialize(StatModificationList{MakeStat(H, 10)});
    // The count must be above zero here, or the unchanged count after Dispose would prove nothing.
    const int before = calls;
    EXPECT_GT(before, 0);

    s.Dispose();
    EXPECT_EQ(s.StatCount(), 0u);
    EXPECT_EQ(s.PointListenerCount(H), 0u);
    EXPECT_EQ(s.MaxPointListenerCount(H), 0u);

    s.Initialize(StatModificationList{MakeStat(H, 10)});
    s.DecreasePoints(H, 3);
    EXPECT_EQ(calls, before);
    EXPECT_EQ(s.GetStatPoints(H), 7.0f);  // usable again after Dispose
}

TEST(StatsEntry, AllModificationsFollowTheOrderOfCreation) {
    StatsEntry s;
    const auto armor = MakeStat(StatType::Armor, 1);
    const auto health = MakeStat(H, 2);
    const auto fire = MakeStat(StatType::FireDamage, 3);
    // Reading a stat is enough to fix its place, so fire leads the combined list although its
    // modification is added last.
    s.GetStatEntity(StatType::FireDamage);  // created first, empty for now
    s.AddStatModification(armor);
    s.AddStatModification(health);
    s.AddStatModification(fire);
    EXPECT_EQ(s.GetAllStatModifications(), (StatModificationList{fire, armor, health}));
    const auto stats = s.GetStats();
    ASSERT_EQ(stats.size(), 3u);
    EXPECT_EQ(stats[0]->Type(), StatType::FireDamage);
    EXPECT_EQ(stats[2]->Type(), H);
}

TEST(StatsEntry, StatCreatedFromAListenerDoesNotDisturbTheOperation) {
    StatsEntry s;
    s.AddStatPointChangeListener(H, [&](StatEntity&, float) {
        // Creates 28 more stats (40 to 67) while the entry is still busy with Health. Whatever the
        // running operation holds on to must survive that growth.
        for (int t = 40; t < 68; ++t) s.GetStatEntity(static_cast<StatType>(t));
    });
    // The empty stat counts as full at 0 of 0, so its points rise with the maximum to 10, after
    // the listener has run in between.
    s.AddStatModification(MakeStat(H, 10));
    EXPECT_EQ(s.GetStatMaxPoints(H), 10.0f);
    EXPECT_EQ(s.GetStatPoints(H), 10.0f);
}

TEST(StatsEntry, TypesOutsideTheAssignedRangeStillWork) {
    StatsEntry s;
    // A value without a named enumerator must work as a key like the others, so nothing may index
    // a fixed table by type unchecked.
    const auto odd = static_cast<StatType>(1000);
    s.AddStatModification(MakeStat(odd, 4));
    EXPECT_EQ(s.GetStatMaxPoints(odd), 4.0f);
    EXPECT_EQ(s.FindStatEntity(odd)->Type(), odd);
}
