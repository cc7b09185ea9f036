/*
 * Checks how a stat's points and maximum change together and what its two events report. A table
 * runs one operation at a time on an entity with 5 points of 10 and compares both fields, the
 * event arguments and the event order. Changing the maximum also re-cuts the points, so it raises
 * the point event first and the maximum event second. Further tests cover the starting state, a
 * negative maximum and Dispose.
 */
#include "game/combat/stats/stat_entity.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace game::combat;

namespace {

// An empty optional means that the event must not be raised at all, which differs from an event
// with argument 0.
struct Row {
    std::string name;
    std::function<void(StatEntity&)> operation;
    float points;
    float maxPoints;
    std::optional<float> pointEvent;
    std::optional<float> maxEvent;
};

// Every row starts from 5 points of 10.
std::vector<Row> Rows() {
    return {
        {"SetPoints_within", [](StatEntity& e) { e.SetPoints(7); }, 7, 10, 7, std::nullopt},
        {"SetPoints_above_max", [](StatEntity& e) { e.SetPoints(12); }, 10, 10, 12, std::nullopt},
        {"SetPoints_negative", [](StatEntity& e) { e.SetPoints(-5); }, 0, 10, -5, std::nullopt},
        {"SetMaxPoints_lower", [](StatEntity& e) { e.SetMaxPoints(3); }, 3, 3, -2, 3},
        {"SetMaxPoints_higher", [](StatEntity& e) { e.SetMaxPoints(20); }, 5, 20, 0, 20},
        {"SetMaxPoints_negative", [](StatEntity& e) { e.SetMaxPoints(-4); }, -4, -4, -9, -4},
        {"IncreasePoints", [](StatEntity& e) { e.IncreasePoints(3); }, 8, 10, 3, std::nullopt},
        {"IncreasePoints_cut", [](StatEntity& e) { e.IncreasePoints(9); }, 10, 10, 9, std::nullopt},
        {"IncreasePoints_negative_has_no_floor", [](StatEntity& e) { e.IncreasePoints(-8); }, -3, 10, -8, std::nullopt},
        {"IncreaseMaxPoints", [](StatEntity& e) { e.IncreaseMaxPoints(4); }, 5, 14, 0, 4},
        {"IncreaseMaxPoints_negative", [](StatEntity& e) { e.IncreaseMaxPoints(-7); }, 3, 3, -2, -7},
        {"DecreasePoints", [](StatEntity& e) { e.DecreasePoints(2); }, 3, 10, -2, std::nullopt},
        {"DecreasePoints_floor", [](StatEntity& e) { e.DecreasePoints(9); }, 0, 10, -9, std::nullopt},
        {"DecreasePoints_negative_has_no_cut", [](StatEntity& e) { e.DecreasePoints(-20); }, 25, 10, 20, std::nullopt},
        {"DecreaseMaxPoints", [](StatEntity& e) { e.DecreaseMaxPoints(7); }, 3, 3, -2, -7},
        {"DecreaseMaxPoints_below_zero", [](StatEntity& e) { e.DecreaseMaxPoints(12); }, 0, 0, -5, -12},
        {"DecreaseMaxPoints_negative", [](StatEntity& e) { e.DecreaseMaxPoints(-5); }, 5, 15, 0, 5},
    };
}

class StatEntityTable : public ::testing::TestWithParam<Row> {};

}  // namespace

TEST_P(StatEntityTable, FieldsAndEventArguments) {
    const Row& row = GetParam();
    StatEntity e(StatType::Health);
    // The maximum has to come first: a new entity has a maximum of 0, and SetPoints(5) would be
    // cut to 0.
    e.SetMaxPoints(10);
    e.SetPoints(5);
    std::vector<std::string> events;
    std::vector<float> pointArgs, maxArgs;
    // Subscribed after the setup, so the events of the two calls above are not recorded.
    e.OnPointChange().Add([&](StatEntity& who, float v) {
        EXPECT_EQ(&who, &e);
        // The fields are already updated when the event is raised.
        EXPECT_EQ(who.Points(), row.points);
        events.push_back("point");
        pointArgs.push_back(v);
    });
    e.OnMaxPointChange().Add([&](StatEntity& who, float v) {
        EXPECT_EQ(who.MaxPoints(), row.maxPoints);
        events.push_back("max");
        maxArgs.push_back(v);
    });

    row.operation(e);

    EXPECT_EQ(e.Points(), row.points);
    EXPECT_EQ(e.MaxPoints(), row.maxPoints);
    // Comparing the whole list catches a missing event, a repeated one and a wrong order.
    std::vector<std::string> expectedOrder;
    if (row.pointEvent) expectedOrder.push_back("point");
    if (row.maxEvent) expectedOrder.push_back("max");
    EXPECT_EQ(events, expectedOrder);
    if (row.pointEvent) {
        EXPECT_EQ(pointArgs, std::vector<float>{*row.pointEvent});
    }
    if (row.maxEvent) {
        EXPECT_EQ(maxArgs, std::vector<float>{*row.maxEvent});
    }
}

INSTANTIATE_TEST_SUITE_P(Operations, StatEntityTable, ::testing::ValuesIn(Rows()),
                         [](const ::testing::TestParamInfo<Row>& info) { return info.param.name; });

TEST(StatEntity, StartsEmpty) {
    StatEntity e(StatType::Mana);
    EXPECT_EQ(e.Type(), StatType::Mana);
    EXPECT_EQ(e.Points(), 0.0f);
    EXPECT_EQ(e.MaxPoints(), 0.0f);
}

// The check against 0 comes before the one against the maximum. The reverse order would cut 0.5 to
// -1 and then lift it to 0.
TEST(StatEntity, SetPointsWithNegativeMaximumFollowsTheOrderOfChecks) {
    StatEntity e(StatType::Health);
    e.SetMaxPoints(-1);
    e.SetPoints(0.5f);  // not below 0, above the maximum: cut to it
    EXPECT_EQ(e.Points(), -1.0f);
}

// Dispose removes the subscribers but leaves the entity usable: later setters still run, they just
// reach nobody.
TEST(StatEntity, DisposeDropsEverySubscriber) {
    StatEntity e(StatType::Health);
    int calls = 0;
    e.OnPointChange().Add([&](StatEntity&, float) { ++calls; });
    e.OnMaxPointChange().Add([&](StatEntity&, float) { ++calls; });
    e.Dispose();
    EXPECT_TRUE(e.OnPointChange().Empty());
    EXPECT_TRUE(e.OnMaxPointChange().Empty());
    e.SetMaxPoints(5);
    e.SetPoints(5);
    EXPECT_EQ(calls, 0);
}
