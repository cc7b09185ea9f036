/*
 * Checks how a unit asset selects abilities by tier and how it draws a random one. The queries run
 * as a table over one fixed asset, with each result flattened to a string of ids so that both
 * content and order are compared.
 */
#include "game/battle/unit_asset.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/random/random.h"

namespace {

using game::battle::UnitAbility;
using game::battle::UnitAsset;
using game::combat::AbilityID;

// Actives A1 (tier 0), A2 (tier 2), A3 (tier 4); passives P1 (tier 1), P2 (tier 3); base attack.
UnitAsset Asset() {
    // The ability assets stay null: the queries are checked by id and tier alone.
    UnitAsset a;
    a.unitName = "Knight";
    a.autoAttack = {AbilityID::BaseAttack, nullptr, 0};
    a.abilities = {{AbilityID::ActiveAbility1, nullptr, 0}, {AbilityID::ActiveAbility2, nullptr, 2},
                   {AbilityID::ActiveAbility3, nullptr, 4}};
    a.passiveAbilities = {{AbilityID::PassiveAbility1, nullptr, 1}, {AbilityID::PassiveAbility2, nullptr, 3}};
    return a;
}

std::string Ids(const std::vector<UnitAbility>& list) {
    std::string out;
    // Adds a space after each id, the last one included, which is why the expected strings end in
    // a space.
    for (const auto& a : list) out += std::string(engine::data::EnumToName(a.abilityID)) + " ";
    return out;
}

struct QueryCase {
    const char* name;
    // A plain function pointer; the lambdas in the table convert to it because they capture
    // nothing.
    std::vector<UnitAbility> (*query)(const UnitAsset&);
    const char* ids;
};
void PrintTo(const QueryCase& c, std::ostream* os) { *os << c.name; }
class UnitAssetQueries : public ::testing::TestWithParam<QueryCase> {};

TEST_P(UnitAssetQueries, FilterByTierInListOrder) {
    EXPECT_EQ(Ids(GetParam().query(Asset())), GetParam().ids);
}

// An ability passes if its tier is not above the one asked for. GetAllAbilities with a tier leaves
// passives out: at tier 2 PassiveAbility1 (tier 1) would pass but is not in the list.
// GetAllAbilitiesPerTier(3) does include passives and drops just ActiveAbility3 (tier 4). The base
// attack comes last where it is included.
INSTANTIATE_TEST_SUITE_P(
    UnitAsset, UnitAssetQueries,
    ::testing::Values(
        QueryCase{"AllAtTier0WithBase", [](const UnitAsset& a) { return a.GetAllAbilities(0, true); },
                  "ActiveAbility1 BaseAttack "},
        QueryCase{"AllAtTier2", [](const UnitAsset& a) { return a.GetAllAbilities(2, false); },
                  "ActiveAbility1 ActiveAbility2 "},
        QueryCase{"ActivesAtTier4WithBase", [](const UnitAsset& a) { return a.GetActiveAbilities(4, true); },
                  "ActiveAbility1 ActiveAbility2 ActiveAbility3 BaseAttack "},
        QueryCase{"PassivesAtTier2", [](const UnitAsset& a) { return a.GetPassiveAbilities(2); }, "PassiveAbility1 "},
        QueryCase{"PerTier3", [](const UnitAsset& a) { return a.GetAllAbilitiesPerTier(3); },
                  "ActiveAbility1 ActiveAbility2 PassiveAbility1 PassiveAbility2 "},
        QueryCase{"EverythingUnfiltered", [](const UnitAsset& a) { return a.GetAllAbilities(); },
                  "ActiveAbility1 ActiveAbility2 ActiveAbility3 PassiveAbility1 PassiveAbility2 BaseAttack "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UnitAsset, GetRandomAbilityDrawsOnceAmongTheTierZeroAbilities) {
    engine::random::ScriptedRandom random;
    // The tier zero list is ActiveAbility1, BaseAttack, so a drawn index of 1 picks the base
    // attack. One draw is the limit, because a further one would shift later results from the same
    // source.
    random.PushInt(1);
    const UnitAbility drawn = Asset().GetRandomAbility(random);
    EXPECT_EQ(drawn.abilityID, AbilityID::BaseAttack);
    EXPECT_EQ(random.IntDraws(), 1);
}

}  // namespace
