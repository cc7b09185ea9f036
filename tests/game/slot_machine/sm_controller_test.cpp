/*
 * Drives the joint-row and separated-row controllers with scripted random numbers and fake units,
 * then checks the rows they show, the combinations they draw, the ability each unit is left with
 * and the currency paid out. A test first edits the shared config and fills the team, then builds
 * its controller through the fixture. Setup has to come before a combination is drawn or abilities
 * are handed out, while the payout tests call SetupCurrencies without any team. Each scripted
 * number is used up in the order it was queued, so a change in the order of draws inside a
 * controller or the generator shows up here.
 */
#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "game/slot_machine/log_texts.h"
#include "game/slot_machine/sm_controller_joint_rows.h"
#include "game/slot_machine/sm_controller_separated_rows.h"
#include "slot_machine_fixture.h"

namespace {

using namespace test_slot;

// What a spin left on one unit's entry.
struct Left {
    AbilityID next;
    // Size of the group the unit took. It stays 1 when no symbol suits the unit, so a base attack
    // and a single matching symbol both read 1 here and only the ability tells them apart.
    int comboValue;
    float comboMultiplier;
    // The multiplier is compared exactly, which works because the expected values, such as 1.5 and
    // 2.5, have exact float forms. A multiplier like 1.1 would need care over float and double.
    bool operator==(const Left&) const = default;
};

// GoogleTest picks this up when a comparison fails. The ability is printed as its number, in the
// same order as the fields of the expected braces.
std::ostream& operator<<(std::ostream& os, const Left& l) {
    return os << "{" << static_cast<int>(l.next) << ", " << l.comboValue << ", " << l.comboMultiplier << "}";
}

Left LeftOn(FakeUnit& unit) {
    auto& e = unit.Entry();
    return {e.NextAbilityID(), e.ComboValue(), e.ComboMultiplier()};
}

// Member order matters: config is made from the symbols, and the generator from config and random,
// so each must be declared after what it uses. GoogleTest builds a new fixture for each test and
// each table entry, so edits to config, machine or team don't carry over.
class Controllers : public ::testing::Test {
protected:
    Symbols s;
    SlotMachineConfig config = MakeConfig(s);
    SequenceRandom random;
    SMActivityGenerator generator{config, random};
    Economy economy;
    FakeMachine machine;
    FakeTeam team;

    // Both controllers take the same constructor arguments, so one helper serves both. The result
    // is built directly in the caller's variable, with no copy or move of the controller.
    template <class C>
    C Make() {
        return C(config, *economy.currency, machine, generator, economy.tables.service, *economy.progress);
    }
};

// ---- Joint rows: every row shows every symbol of the team ----

struct JointCase {
    const char* name;
    // Pointers to members, because the table is built when no fixture exists yet. The test body
    // turns them into real symbols through its own `s`, so the entries never point at another
    // fixture's assets.
    std::vector<SMActivity Symbols::*> combination;
    bool useAutoAttack;
    // Written to comboMultiplierMatrix[0][0], the cell for a group of one. Setting it to 0 is how
    // a case makes a lone symbol worth nothing.
    float matrixOneOfGradeOne;
    std::vector<Left> expected;  // fire/water unit, wind unit
};

// Makes GoogleTest show the case name in failure output instead of the raw bytes of the struct.
void PrintTo(const JointCase& c, std::ostream* os) { *os << c.name; }

class JointAbilities : public Controllers, public ::testing::WithParamInterface<JointCase> {};

TEST_P(JointAbilities, EachUnitTakesItsLargestGroup) {
    const JointCase& c = GetParam();
    config.useAutoAttack = c.useAutoAttack;
    config.comboMultiplierMatrix[0][0] = c.matrixOneOfGradeOne;
    machine.bet = 3;
    // The reference is used after the next Add, so FakeTeam has to keep its units at fixed
    // addresses while it grows.
    auto& a = team.Add("mage", {{AbilityID::ActiveAbility1, ElementType::Fire}, {AbilityID::ActiveAbility2, ElementType::Water}});
    auto& b = team.Add("ranger", {{AbilityID::ActiveAbility1, ElementType::Wind}});
    auto controller = Make<SMControllerJointRows>();
    controller.Setup(team);
    ActivityList combination;
    for (auto member : c.combination) combination.push_back(s.*member);
    controller.SetupAbilities(combination);
    EXPECT_EQ(LeftOn(a), c.expected[0]);
    EXPECT_EQ(LeftOn(b), c.expected[1]);
    EXPECT_EQ(a.Entry().Multiplier(), 3.0f) << "the bet multiplies every unit's damage";
    EXPECT_EQ(b.Entry().Multiplier(), 3.0f);
}

// In HighestCountWins the mage has fire once and water twice, so it takes water with count 2 and
// 1.5. In the next case both count 1, and fire wins although water is drawn first, since the
// unit's own ability order breaks the tie. With a zero in the matrix the result is None with
// multiplier 0, not a base attack, even though auto attack is on.
INSTANTIATE_TEST_SUITE_P(
    Table, JointAbilities,
    ::testing::Values(
        JointCase{"HighestCountWins", {&Symbols::water, &Symbols::fire, &Symbols::water}, true, 1,
                  {{AbilityID::ActiveAbility2, 2, 1.5f}, {AbilityID::BaseAttack, 1, 1}}},
        JointCase{"FirstOfTheUnitsListAmongEquals", {&Symbols::water, &Symbols::fire, &Symbols::coin}, true, 1,
                  {{AbilityID::ActiveAbility1, 1, 1}, {AbilityID::BaseAttack, 1, 1}}},
        JointCase{"NoCandidateWithoutAutoAttackIsNone", {&Symbols::coin, &Symbols::chest, &Symbols::coin}, false, 1,
                  {{AbilityID::None, 1, 1}, {AbilityID::None, 1, 1}}},
        JointCase{"AMatrixZeroSkipsTheUnit", {&Symbols::fire, &Symbols::coin, &Symbols::wind}, true, 0,
                  {{AbilityID::None, 1, 0}, {AbilityID::None, 1, 0}}},
        JointCase{"GroupsCountAcrossRows", {&Symbols::wind, &Symbols::fire, &Symbols::wind}, true, 1,
                  {{AbilityID::ActiveAbility1, 1, 1}, {AbilityID::ActiveAbility1, 2, 1.5f}}},
        JointCase{"ThreeOfAKind", {&Symbols::fire, &Symbols::fire, &Symbols::fire}, true, 1,
                  {{AbilityID::ActiveAbility1, 3, 2.5f}, {AbilityID::BaseAttack, 1, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The knight's fire is already there from the mage, so it adds no second fire to the rows: two
// units with three abilities give two ability symbols, followed by coin and chest.
TEST_F(Controllers, JointRowsShowEverySymbolOfTheTeamOnEveryRowAndDrawFromThemThreeTimes) {
    team.Add("mage", {{AbilityID::ActiveAbility1, ElementType::Fire},
                      // a locked ability still puts its symbol on the rows
                      {AbilityID::ActiveAbility2, ElementType::Water, 2}});
    team.Add("knight", {{AbilityID::ActiveAbility1, ElementType::Fire}});
    auto controller = Make<SMControllerJointRows>();
    controller.Setup(team);
    const ActivityList rows{s.fire, s.water, s.coin, s.chest};
    ASSERT_EQ(machine.rows.size(), 3u);
    for (const auto& [index, symbols] : machine.rows) EXPECT_EQ(symbols, rows) << "row " << index;
    // Four symbols times three rows. The repeats are kept on purpose: they make fire and water
    // count 3 each, which is what lets a combination of three be drawn below.
    EXPECT_EQ(controller.AllActivities().size(), 12u);
    // A combination of three waters (the shuffle keeps the drawn order with keys 0, 0.5, 1).
    random.Float(5).Int(1).Float(0).Float(0.5f).Float(1);
    EXPECT_EQ(controller.GenerateCombination(), (ActivityList{s.water, s.water, s.water}));
    EXPECT_TRUE(random.Done());
}

// ---- Separated rows: row i belongs to unit i ----

struct SeparatedCase {
    const char* name;
    // Entry i becomes unit i, which owns row i, so elements, combination and expected must line up
    // by position and have the same length.
    std::vector<ElementType> elements;  // one active ability per unit
    std::vector<SMActivity Symbols::*> combination;
    std::vector<Left> expected;
};

void PrintTo(const SeparatedCase& c, std::ostream* os) { *os << c.name; }

class SeparatedAbilities : public Controllers, public ::testing::WithParamInterface<SeparatedCase> {};

TEST_P(SeparatedAbilities, EachUnitTakesTheSymbolOfItsRow) {
    const SeparatedCase& c = GetParam();
    config.useJointRows = false;
    // Pointers are collected while units are still being added, which again relies on the team not
    // moving its units.
    std::vector<FakeUnit*> units;
    for (std::size_t i = 0; i < c.elements.size(); ++i)
        units.push_back(&team.Add("unit" + std::to_string(i), {{AbilityID::ActiveAbility1, c.elements[i]}}));
    auto controller = Make<SMControllerSeparatedRows>();
    controller.Setup(team);
    ActivityList combination;
    for (auto member : c.combination) combination.push_back(s.*member);
    controller.SetupAbilities(combination);
    for (std::size_t i = 0; i < units.size(); ++i) EXPECT_EQ(LeftOn(*units[i]), c.expected[i]) << "unit " << i;
}

// In the last case units 0 and 1 each find fire on their own row. The count covers the whole
// combination, so both get count 2 and 1.5, while the chest on row 2 leaves its unit with a base
// attack.
INSTANTIATE_TEST_SUITE_P(
    Table, SeparatedAbilities,
    ::testing::Values(
        SeparatedCase{"OwnSymbols",
                      {ElementType::Fire, ElementType::Water, ElementType::Wind},
                      {&Symbols::fire, &Symbols::water, &Symbols::wind},
                      {{AbilityID::ActiveAbility1, 1, 1}, {AbilityID::ActiveAbility1, 1, 1}, {AbilityID::ActiveAbility1, 1, 1}}},
        SeparatedCase{"ACurrencyRowIsABaseAttack",
                      {ElementType::Fire, ElementType::Water, ElementType::Wind},
                      {&Symbols::fire, &Symbols::coin, &Symbols::wind},
                      {{AbilityID::ActiveAbility1, 1, 1}, {AbilityID::BaseAttack, 1, 1}, {AbilityID::ActiveAbility1, 1, 1}}},
        SeparatedCase{"EqualSymbolsOfOtherRowsCount",
                      {ElementType::Fire, ElementType::Fire, ElementType::Wind},
                      {&Symbols::fire, &Symbols::fire, &Symbols::chest},
                      {{AbilityID::ActiveAbility1, 2, 1.5f}, {AbilityID::ActiveAbility1, 2, 1.5f}, {AbilityID::BaseAttack, 1, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The distinct symbols come out as fire, coin, chest, water, wind, so the integers 0, 3 and 4 pick
// fire, water and wind. The last 0 chooses among the orderings that fit, here a single one.
TEST_F(Controllers, SeparatedRowsWithoutASharedElementDrawOnlyTheFirstComboSize) {
    config.useJointRows = false;
    team.Add("a", {{AbilityID::ActiveAbility1, ElementType::Fire}});
    team.Add("b", {{AbilityID::ActiveAbility1, ElementType::Water}});
    team.Add("c", {{AbilityID::ActiveAbility1, ElementType::Wind}});
    auto controller = Make<SMControllerSeparatedRows>();
    controller.Setup(team);
    EXPECT_EQ(machine.rows.at(1), (ActivityList{s.water, s.coin, s.chest}));
    // Combo1 among [Combo1] only; then Combo1 of currency; fire of the distinct symbols; fillers
    // water and wind. Every ordering of fire, water, wind by position is tried: only one fits.
    random.Float(0.5f).Float(90).Int(0).Int(3).Int(4).Int(0);
    EXPECT_EQ(controller.GenerateCombination(), (ActivityList{s.fire, s.water, s.wind}));
    // The first range ends at 60, the weight of the first combo size alone, because no element
    // appears on more than one row.
    EXPECT_EQ(random.floatRanges.front(), std::make_pair(0.0f, 60.0f));
    EXPECT_TRUE(random.Done());
}

// The first attempt uses up three integers and none for an ordering, as there is nothing to choose
// from. The second needs a fourth integer, which is why the two scripted lines differ in length.
TEST_F(Controllers, SeparatedRowsRetryADrawThatNoArrangementFitsAndSayWhy) {
    config.useJointRows = false;
    team.Add("a", {{AbilityID::ActiveAbility1, ElementType::Fire}, {AbilityID::ActiveAbility2, ElementType::Water}});
    team.Add("b", {{AbilityID::ActiveAbility1, ElementType::Wind}});
    team.Add("c", {{AbilityID::ActiveAbility1, ElementType::Earth}});
    auto controller = Make<SMControllerSeparatedRows>();
    controller.Setup(team);
    // Created after Setup, so the count of one error below covers the draw alone.
    engine::log::Capture log;
    // Distinct symbols: fire, water, coin, chest, wind, earth. First fire, water and coin, which
    // no ordering fits (fire and water both belong to the first row); then fire, wind and earth.
    random.Float(0.5f).Float(90).Int(0).Int(1).Int(2);
    random.Float(0.5f).Float(90).Int(0).Int(4).Int(5).Int(0);
    EXPECT_EQ(controller.GenerateCombination(), (ActivityList{s.fire, s.wind, s.earth}));
    EXPECT_EQ(log.Count(engine::log::Level::Error), 1u);
    EXPECT_TRUE(log.Contains(engine::log::Level::Error, "Combination count 0"));
    EXPECT_TRUE(random.Done());
}

TEST_F(Controllers, ASeparatedTeamOfTheWrongSizeUsesJointRows) {
    config.useJointRows = false;
    auto& a = team.Add("a", {{AbilityID::ActiveAbility1, ElementType::Fire}});
    team.Add("b", {{AbilityID::ActiveAbility1, ElementType::Water}});
    // Created before the controller, because the error about the team size has already been
    // reported when Setup returns.
    engine::log::Capture log;
    auto controller = Make<SMControllerSeparatedRows>();
    controller.Setup(team);
    EXPECT_TRUE(controller.UsesJointRows());
    EXPECT_TRUE(log.Contains(engine::log::Level::Error, "2 unit(s) for 3 rows"));
    ASSERT_EQ(machine.rows.size(), 3u);
    // Symbols are listed unit by unit with repeats dropped: fire, coin and chest from the first
    // unit, then only water from the second. Row 2 has no unit of its own and still shows the full
    // list.
    EXPECT_EQ(machine.rows.at(2), (ActivityList{s.fire, s.coin, s.chest, s.water}));
    controller.SetupAbilities(ActivityList{s.fire, s.coin, s.fire});
    EXPECT_EQ(LeftOn(a), (Left{AbilityID::ActiveAbility1, 2, 1.5f}));
}

// ---- Payouts, both controllers ----

struct PayoutCase {
    const char* name;
    std::vector<SMActivity Symbols::*> combination;
    int level;
    int bet;
    float coinPair;   // matrix[1][0]
    float coinAlone;  // matrix[0][0]
    // Expected gain, not the balance afterwards; the test subtracts the balance it read before the
    // payout.
    std::int32_t soft;
    std::int32_t energy;
};

void PrintTo(const PayoutCase& c, std::ostream* os) { *os << c.name; }

class Payouts : public Controllers, public ::testing::WithParamInterface<PayoutCase> {};

TEST_P(Payouts, GroupsOfCurrencySymbolsPayTheMatrixTimesTheLevelTimesTheBet) {
    const PayoutCase& c = GetParam();
    config.generalActivities.push_back(s.bolt);
    config.comboMultiplierMatrix[1][0] = c.coinPair;
    config.comboMultiplierMatrix[0][0] = c.coinAlone;
    // The bolt reads its multiplier from column 1, the coin from column 0. At level 0 and bet 1 a
    // lone bolt is therefore worth 2 * 1.75 = 3.5.
    config.comboMultiplierMatrix[0][1] = 1.75f;
    machine.bet = c.bet;
    economy.progress->SetLevel(c.level);
    auto controller = Make<SMControllerJointRows>();
    const auto soft = economy.currency->Soft(), energy = economy.currency->Energy();
    ActivityList combination;
    for (auto member : c.combination) combination.push_back(s.*member);
    controller.SetupCurrencies(combination);
    EXPECT_EQ(economy.currency->Soft() - soft, c.soft);
    EXPECT_EQ(economy.currency->Energy() - energy, c.energy);
}

// Two coins at bet 3 give 10 * 1.5 * 3 = 45: the base amount is taken once per group, and the
// matrix accounts for its size. Halves round to the even number, so 2.5 pays 2 and 3.5 pays 4.
// EachGroupPays shows that rounding comes after the bet: rounding first and then doubling could
// not give the odd 25.
INSTANTIATE_TEST_SUITE_P(
    Table, Payouts,
    ::testing::Values(
        // Level 0 pays 10 soft and 2 energy a symbol.
        PayoutCase{"TwoCoinsAtBetThree", {&Symbols::coin, &Symbols::fire, &Symbols::coin}, 0, 3, 1.5f, 1, 45, 0},
        PayoutCase{"HalfGoesToEvenBelow", {&Symbols::coin, &Symbols::fire, &Symbols::water}, 0, 1, 1, 0.25f, 2, 0},
        PayoutCase{"HalfGoesToEvenAbove", {&Symbols::bolt, &Symbols::fire, &Symbols::water}, 0, 1, 1, 1, 0, 4},
        PayoutCase{"EachGroupPays", {&Symbols::coin, &Symbols::bolt, &Symbols::coin}, 1, 2, 2.5f, 1, 25, 4},
        PayoutCase{"AbilitySymbolsPayNothing", {&Symbols::fire, &Symbols::fire, &Symbols::water}, 0, 5, 1, 1, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Controllers, ALevelThatPaysNoneOfACurrencyPaysZeroOfItAndTheRestStillPays) {
    // The config receives only the raw pointer, so this shared pointer has to stay in scope for as
    // long as the controller may look at the symbol.
    auto gem = std::make_shared<SMActivityAsset>();
    gem->name = "gem";
    gem->type = SMActivityType::Currency;
    gem->currency = CurrencyType::Hard;
    gem->icon = "art/icons/gem.svg";
    config.generalActivities.push_back(gem.get());
    auto controller = Make<SMControllerJointRows>();
    engine::log::Capture log;
    const auto hard = economy.currency->Hard(), soft = economy.currency->Soft();
    // The gem stands before the coin, so the coin's 10 soft proves that the loop goes on after the
    // currency with no payout.
    EXPECT_NO_THROW(controller.SetupCurrencies(ActivityList{gem.get(), s.coin, s.fire}));
    EXPECT_EQ(economy.currency->Hard(), hard);
    EXPECT_EQ(economy.currency->Soft() - soft, 10);
    EXPECT_TRUE(log.Contains(engine::log::Level::Error, "No Hard payout at level 0"));
}

}  // namespace
