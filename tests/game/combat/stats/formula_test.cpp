/*
 * Checks how a list of modifications becomes one number for one stat type. DefaultFormula first
 * folds the matching entries into a sum A of the additive parts, a factor M = 1 + the sum of the
 * Mpl parts, and a factor P, the product of (1 + Amp). The three formulas then turn these into a
 * value, a modifier or a resistance factor. A table covers the results, and separate tests cover
 * the folding itself.
 */
#include "game/combat/stats/formula.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace game::combat;

namespace {

enum class Kind { Default, Modification, Resistance };

// The name becomes part of the test's name, so it must be unique and use only letters, digits and
// underscores.
struct Row {
    std::string name;
    StatModificationList mods;
    StatType type;
    Kind formula;
    float expected;
};

// The casts give the branches of the conditional one common type, since the three formula classes
// differ.
float Evaluate(Kind kind, const StatModificationList& mods, StatType type) {
    static const DefaultFormula d;
    static const ModificationFormula m;
    static const ResistanceFormula r;
    const IFormula& f = kind == Kind::Default ? static_cast<const IFormula&>(d)
                        : kind == Kind::Modification ? static_cast<const IFormula&>(m)
                                                     : static_cast<const IFormula&>(r);
    return f.CalculateStats(mods, type);
}

const StatType PD = StatType::PhysicalDamage;
const StatType FR = StatType::FireResistance;

// Default gives A x M x P. Modification gives (1 + A) x M x P and stops at 0: A = -3 would be -2
// and yields 0, while A = 4 yields 5. Resistance starts from 1 - A: 4 yields -3 with no floor, but
// -3 yields 2 rather than 4. Its Mpl and Amp parts of 0.5 halve the result instead of raising it,
// hence 0.125.
std::vector<Row> Rows() {
    return {
        {"empty_default", {}, PD, Kind::Default, 0.0f},
        {"empty_modification", {}, StatType::CriticalChance, Kind::Modification, 1.0f},
        {"empty_resistance", {}, FR, Kind::Resistance, 1.0f},
        {"foreign_types_default", {MakeStat(StatType::Health, 5), MakeStat(PD, 3), MakeStat(StatType::Health, 0, 4, 4)}, PD,
         Kind::Default, 3.0f},
        {"foreign_types_only_modification", {MakeStat(StatType::Health, 5, 1, 1)}, StatType::CriticalDamage, Kind::Modification,
         1.0f},
        {"foreign_types_only_resistance", {MakeStat(PD, 0.9f, 1, 1)}, FR, Kind::Resistance, 1.0f},
        // M = 1 + 0.5 + 0.5 = 2, P = 1.5 x 2 = 3
        {"m2_p3_default", {MakeStat(PD, 1, 0.5f, 0), MakeStat(PD, 0, 0.5f, 0), MakeStat(PD, 0, 0, 0.5f), MakeStat(PD, 0, 0, 1)},
         PD, Kind::Default, 6.0f},
        {"m2_p3_modification", {MakeStat(PD, 1, 0.5f, 0.5f), MakeStat(PD, 0, 0.5f, 1)}, PD, Kind::Modification, 12.0f},
        {"additive_minus3_modification", {MakeStat(StatType::CriticalChance, -3)}, StatType::CriticalChance, Kind::Modification,
         0.0f},
        {"additive_4_modification", {MakeStat(StatType::CriticalChance, 4)}, StatType::CriticalChance, Kind::Modification, 5.0f},
        {"additive_4_resistance", {MakeStat(FR, 4)}, FR, Kind::Resistance, -3.0f},
        {"additive_minus3_resistance", {MakeStat(FR, -3)}, FR, Kind::Resistance, 2.0f},
        {"resistance_quarter", {MakeStat(FR, 0.25f)}, FR, Kind::Resistance, 0.75f},
        {"resistance_one", {MakeStat(FR, 1)}, FR, Kind::Resistance, 0.0f},
        {"resistance_half", {MakeStat(FR, 0.5f)}, FR, Kind::Resistance, 0.5f},
        {"resistance_with_mpl_amp", {MakeStat(FR, 0.5f, 0.5f, 0.5f)}, FR, Kind::Resistance, 0.5f * 0.5f * 0.5f},
        {"default_sum", {MakeStat(PD, 10), MakeStat(PD, 40)}, PD, Kind::Default, 50.0f},
    };
}

class FormulaTable : public ::testing::TestWithParam<Row> {};

}  // namespace

TEST_P(FormulaTable, ExactResult) {
    const Row& row = GetParam();
    // Exact comparison of floats works because the values that enter the sums and products are
    // exact in binary; 0.9 appears only under a type the formula skips.
    EXPECT_EQ(Evaluate(row.formula, row.mods, row.type), row.expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, FormulaTable, ::testing::ValuesIn(Rows()),
                         [](const ::testing::TestParamInfo<Row>& info) { return info.param.name; });

TEST(Formula, CombinedModificationHoldsSumsAndProduct) {
    // A = 2 + 3, M = 1 + 0.5 + 0.5 and P = 1.5 x 2. The large Health entry would show at once if
    // types were mixed.
    const StatModificationList mods{MakeStat(PD, 2, 0.5f, 0.5f), MakeStat(StatType::Health, 100, 9, 9), MakeStat(PD, 3, 0.5f, 1)};
    const StatModification c = DefaultFormula::GetStatsModification(mods, PD);
    EXPECT_EQ(c.Type(), PD);
    EXPECT_EQ(c.Add(), 5.0f);
    EXPECT_EQ(c.Mpl(), 2.0f);
    EXPECT_EQ(c.Amp(), 3.0f);

    // With nothing to fold the result is the neutral (0, 1, 1), still carrying the requested type.
    const StatModification none = DefaultFormula::GetStatsModification({}, FR);
    EXPECT_EQ(none.Type(), FR);
    EXPECT_EQ(none.GetData(), StatModification::Data(0, 1, 1));
}

// The operands are not interchangeable: the first is the running total, the second a raw entry.
// Add gives 1 + 4, Mpl gives 2 + 5, and Amp gives 3 x (1 + 6) = 21.
TEST(Formula, CombineKeepsTheFirstType) {
    const StatModification a(StatType::Armor, StatModification::Data(1, 2, 3));
    const StatModification b(StatType::Mana, StatModification::Data(4, 5, 6));
    const StatModification c = DefaultFormula::Combine(a, b);
    EXPECT_EQ(c.Type(), StatType::Armor);
    EXPECT_EQ(c.GetData(), StatModification::Data(5, 7, 21));
}

// A null pointer in the list is passed over before its type is read.
TEST(Formula, NullElementsAreSkipped) {
    const StatModificationList mods{nullptr, MakeStat(PD, 4)};
    EXPECT_EQ(DefaultFormula().CalculateStats(mods, PD), 4.0f);
}
