/*
 * Checks how a unit's abilities and its data records are joined by ability id into instances, and
 * what is dropped on the way. The built list is then handed to an entry, which activates abilities
 * by id.
 */
#include "game/combat/abilities/unit_abilities.h"

#include <gtest/gtest.h>

#include "../combat_fakes.h"
#include "engine/log/log.h"
#include "game/combat/abilities/ability_entry.h"

using namespace game::combat;
using namespace combat_test;

TEST(UnitAbilities, EachAbilityIsMadeByItsAssetWithTheUnitsData) {
    RecordingViewSpawner views;
    AbilityEntry entry(views);
    auto strike = MakeProbeAsset({}, 0, "strike");
    auto blast = MakeProbeAsset({}, 0, "blast");
    // The two lists are in different orders and ActiveAbility1 has two records. The join must go
    // by id, and the result keeps the order of the abilities, not that of the data.
    const std::vector<UnitAbility> abilities{{AbilityID::ActiveAbility1, blast, 0}, {AbilityID::BaseAttack, strike, 0}};
    const std::vector<AbilityData> data{{AbilityID::BaseAttack, 1.5f}, {AbilityID::ActiveAbility1, 0.75f},
                                        {AbilityID::ActiveAbility1, 9}};

    const AbilityList built = BuildAbilityInstances("Knight", abilities, data, entry);
    ASSERT_EQ(built.size(), 2u);
    EXPECT_EQ(built[0]->ID(), AbilityID::ActiveAbility1);
    EXPECT_EQ(built[0]->Data().speedMultiplier, 0.75f);  // the first matching record
    EXPECT_EQ(&built[0]->Asset(), blast.get());
    EXPECT_EQ(&built[0]->AbilityEntry(), &entry);
    EXPECT_EQ(built[1]->ID(), AbilityID::BaseAttack);
    EXPECT_EQ(built[1]->SpeedMultiplier, 1.5f);
}

TEST(UnitAbilities, AnAbilityWithoutDataIsLeftOutWithAnErrorAndItsIdActivatesNothing) {
    RecordingViewSpawner views;
    AbilityEntry entry(views);
    auto strike = MakeProbeAsset({}, 0, "strike");
    const std::vector<UnitAbility> abilities{{AbilityID::ActiveAbility2, strike, 1}, {AbilityID::BaseAttack, strike, 0}};
    const std::vector<AbilityData> data{{AbilityID::BaseAttack, 1}};

    EXPECT_EQ(FindAbilityWithoutData(abilities, data), AbilityID::ActiveAbility2);
    // The capture has to exist before the build, because the error is logged while the list is
    // being built.
    engine::log::Capture capture;
    entry.Initialize(BuildAbilityInstances("Knight", abilities, data, entry));
    EXPECT_TRUE(capture.Contains(engine::log::Level::Error, "Knight"));
    EXPECT_TRUE(capture.Contains(engine::log::Level::Error, "ActiveAbility2"));
    ASSERT_EQ(entry.Abilities().size(), 1u);

    // Activating the dropped id leaves no current ability, and the one that was built still works
    // afterwards.
    entry.AbilityActivate(AbilityID::ActiveAbility2);
    EXPECT_EQ(entry.CurrentAbility(), nullptr);
    entry.AbilityActivate(AbilityID::BaseAttack);
    EXPECT_NE(entry.CurrentAbility(), nullptr);
}

TEST(UnitAbilities, AnAbilityWithoutAnAssetIsLeftOutWithAnError) {
    RecordingViewSpawner views;
    AbilityEntry entry(views);
    const std::vector<UnitAbility> abilities{{AbilityID::BaseAttack, nullptr, 0}};
    const std::vector<AbilityData> data{{AbilityID::BaseAttack, 1}};
    engine::log::Capture capture;
    EXPECT_TRUE(BuildAbilityInstances("Knight", abilities, data, entry).empty());
    // The data record exists here, so the null asset alone accounts for the single error.
    EXPECT_EQ(capture.Count(engine::log::Level::Error), 1u);
}

TEST(UnitAbilities, FindAbilityWithoutDataIsNoneWhenEveryAbilityHasData) {
    auto strike = MakeProbeAsset();
    const std::vector<UnitAbility> abilities{{AbilityID::BaseAttack, strike, 0}};
    const std::vector<AbilityData> data{{AbilityID::BaseAttack, 1}};
    // The result is an empty optional when nothing lacks data; AbilityID::None is not used for
    // that.
    EXPECT_FALSE(FindAbilityWithoutData(abilities, data));
}
