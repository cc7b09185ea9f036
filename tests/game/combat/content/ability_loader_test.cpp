/*
 * Checks the way from JSON text to ability assets, for single definitions and whole folders, and
 * the reading of a unit's ability data. The kinds come from a registry that the caller passes in,
 * so most tests build probe assets, while the shipped folder is loaded with the real attack kinds.
 * Bad input is expected to raise a DataError that carries the file and the JSON pointer of the
 * offending value, and most of the malformed cases run from one table of fixture files.
 */
#include "game/combat/content/ability_loader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/data/document.h"
#include "../combat_fakes.h"
#include "game/combat/abilities/ability_entry.h"
#include "engine/random/random.h"
#include "engine/tasks/scheduler.h"
#include "game/combat/attacks/attack_kinds.h"
#include "game/combat/content/ability_data_reader.h"

using engine::data::DataError;
using namespace game::combat;
using namespace game::combat::content;
using namespace combat_test;

namespace {

const std::filesystem::path kFixtures = std::filesystem::path(REELBOUND_TEST_DATA_DIR) / "abilities";

// The kinds the shipped definitions use, as probes until the attack kinds register the real ones.
AbilityKindRegistry ProbeRegistry() {
    AbilityKindRegistry r;
    // These three names are the whole set, so a definition that asks for another kind fails at
    // /kind, as the unknown_kind fixture expects.
    RegisterProbeKinds(r, {"instant", "mass_instant", "random_instant"});
    return r;
}

// The kinds the game registers, for the shipped definitions.
AbilityKindRegistry ShippedRegistry() {
    // Static, so that the random source and the scheduler outlive the returned registry and the
    // assets made with it, which may still refer to them.
    static engine::random::SeededRandom random{1};
    static engine::tasks::Scheduler scheduler;
    AbilityKindRegistry r;
    RegisterAttackKinds(r, AttackKindContext{random, scheduler});
    return r;
}

struct BadFile {
    // Named without the .json extension, because it also serves as the test name.
    std::string file;
    // The JSON pointer the error must carry; array positions in it count from zero.
    std::string field;
};

class MalformedFixture : public ::testing::TestWithParam<BadFile> {};

}  // namespace

TEST(AbilityLoader, TheShippedDefinitionsLoad) {
    const AbilityLibrary library = LoadAbilityFolder(DefaultAbilityFolder(), ShippedRegistry());
    // A lower bound, so adding definitions does not break the test.
    EXPECT_GE(library.Size(), 3u);
    for (const auto& [name, asset] : library.All()) {
        ASSERT_NE(asset, nullptr) << name;
        // The key in the library and the name inside the asset must agree.
        EXPECT_EQ(asset->Name(), name);
        EXPECT_FALSE(asset->Description().abilityName.empty()) << name;
        EXPECT_NO_THROW(asset->Description().GetAbilityDescription()) << name;
    }
    auto strike = library.Find("basic_strike");
    ASSERT_NE(strike, nullptr);
    // An unknown name gives a null pointer, not an exception.
    EXPECT_EQ(library.Find("nothing_by_this_name"), nullptr);
}

TEST(AbilityLoader, EveryFieldIsRead) {
    const auto asset = LoadAbilityFile(kFixtures / "valid.json", ProbeRegistry());
    // The expected name is the file name without its extension.
    EXPECT_EQ(asset->Name(), "valid");
    EXPECT_EQ(asset->Element(), ElementType::Fire);
    EXPECT_EQ(asset->Cooldown(), 0.0f);
    EXPECT_EQ(asset->Icon(), "icons/abilities/test");
    // The size is asserted before indexing, so a wrong count stops the test instead of reading
    // past the end.
    ASSERT_EQ(asset->Stats().size(), 1u);
    EXPECT_EQ(asset->Stats()[0]->Type(), StatType::FireDamage);
    EXPECT_EQ(asset->Stats()[0]->GetData(), StatModification::Data(5, 0, 0));
    ASSERT_EQ(asset->ImplementationStages().size(), 1u);
    const auto& stage = asset->ImplementationStages()[0];
    EXPECT_EQ(stage.affectTargetType, AbilityAffectTargetType::Target);
    EXPECT_EQ(stage.castAffectPointType, AbilityAffectPointType::Weapon);
    EXPECT_EQ(stage.targetAffectPointType, AbilityAffectPointType::Middle);
    EXPECT_EQ(stage.vfxView.name, "vfx/test");
    EXPECT_EQ(asset->Description().abilityName, "Test");
    EXPECT_EQ(asset->Description().values, (std::vector<std::string>{"5"}));
    EXPECT_EQ(asset->Description().highlightedColor, (Color{1, 0, 0, 1}));
    // The common colour wraps the whole text and the highlighted one wraps the value 5. Each
    // channel becomes two hex digits, so Color{1, 0, 0, 1} turns into ff0000ff, and the closing
    // tags repeat the colour as well.
    EXPECT_EQ(asset->Description().GetAbilityDescription(),
              "<color=#ffffffff>Deals <color=#ff0000ff>5</color=#ff0000ff> damage</color=#ffffffff>");
}

TEST(AbilityLoader, TheKindMakesTheAssetAndReadsItsOwnFields) {
    // Leaves out cooldown, icon and the stage's view, so it also shows that those may be absent.
    // In nlohmann/json a braced list whose elements are all pairs starting with a string becomes
    // an object; array() makes the intended arrays explicit.
    const nlohmann::json doc = {
        {"kind", "instant"},
        {"element", "Water"},
        {"stats", nlohmann::json::array()},
        {"stages", nlohmann::json::array({{{"affectTarget", "Caster"}, {"castPoint", "Top"}, {"targetPoint", "Left"}}})},
        {"description",
         {{"name", "n"}, {"text", "t"}, {"values", nlohmann::json::array()}, {"commonColor", {0, 0, 0, 0}},
          {"highlightedColor", {1, 1, 1, 1}}}},
        {"probeTag", "tagged"},
    };
    // The text goes through the same parser as a file would. The document is a temporary that ends
    // with this statement, so what the asset is asked for below must not depend on it.
    const auto asset =
        ReadAbilityDefinition(engine::data::Document::Parse(doc.dump(), "inline.json").Root(), "inline", ProbeRegistry());
    // The cast succeeds only if the registered factory made the asset, not some general asset
    // type.
    auto probe = std::dynamic_pointer_cast<ProbeAbilityAsset>(asset);
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->probeTag, "tagged");
    EXPECT_TRUE(asset->ImplementationStages()[0].vfxView.Empty());

    RecordingViewSpawner views;
    AbilityEntry entry(views);
    auto instance = asset->GetAbility(entry, AbilityData{AbilityID::ActiveAbility1, 1});
    EXPECT_NE(dynamic_cast<ProbeAbility*>(instance.get()), nullptr);
    // An instance points back to the very asset that made it, not to a copy.
    EXPECT_EQ(instance->AssetPtr(), asset);
}

TEST(AbilityLoader, KindRegistryRefusesDuplicatesAndEmptyEntries) {
    AbilityKindRegistry r;
    RegisterProbeKinds(r, {"instant"});
    EXPECT_THROW(RegisterProbeKinds(r, {"instant"}), std::invalid_argument);
    // An entry needs both a name and a factory: this one lacks both, the next lacks only the
    // factory.
    EXPECT_THROW(r.Register(AbilityKind{"", {}, nullptr}), std::invalid_argument);
    EXPECT_THROW(r.Register(AbilityKind{"x", {}, nullptr}), std::invalid_argument);
    // The refused entries left nothing behind, and the first registration survived.
    EXPECT_EQ(r.Names(), (std::vector<std::string>{"instant"}));
}

TEST(AbilityLoader, AFolderWithABadFileFailsNamingIt) {
    try {
        LoadAbilityFolder(kFixtures, ProbeRegistry());
        FAIL() << "the fixture folder holds malformed files";
    } catch (const DataError& e) {
        // Which malformed file is met first is not fixed here, so only the extension is checked.
        EXPECT_NE(e.File().find(".json"), std::string::npos);
    }
    // A missing folder or file is reported as a DataError too, so callers need to catch one type.
    EXPECT_THROW(LoadAbilityFolder(kFixtures / "no_such_folder", ProbeRegistry()), DataError);
    EXPECT_THROW(LoadAbilityFile(kFixtures / "no_such_file.json", ProbeRegistry()), DataError);
}

TEST_P(MalformedFixture, FailsNamingTheFileAndTheField) {
    const BadFile& bad = GetParam();
    try {
        LoadAbilityFile(kFixtures / (bad.file + ".json"), ProbeRegistry());
        FAIL() << bad.file << " loaded";
    } catch (const DataError& e) {
        EXPECT_NE(e.File().find(bad.file + ".json"), std::string::npos) << e.what();
        // The pointer has to match exactly, whereas the message only has to contain the file and
        // the field.
        EXPECT_EQ(e.Pointer(), bad.field) << e.what();
        const std::string what = e.what();
        EXPECT_NE(what.find(bad.file + ".json"), std::string::npos);
        EXPECT_NE(what.find(bad.field), std::string::npos);
    }
}

// An absent field is named by the place where it would stand (/element), a misspelt one by its own
// spelling (/cooldwn). The table keeps near misses apart, such as a number too big for a double
// and one too big for a float, or a colour with a bad channel and one of the wrong length.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, MalformedFixture,
    ::testing::Values(BadFile{"unknown_element", "/element"}, BadFile{"unknown_stat_type", "/stats/0/type"},
                      BadFile{"unassigned_stat_type_number", "/stats/1/type"},
                      BadFile{"unassigned_stat_type_name", "/stats/0/type"},
                      BadFile{"unknown_point", "/stages/0/castPoint"},
                      BadFile{"wrong_case_affect_target", "/stages/0/affectTarget"},
                      BadFile{"number_overflows_double", "/stats/0/add"}, BadFile{"number_overflows_float", "/cooldown"},
                      BadFile{"colour_channel_above_one", "/description/highlightedColor/1"},
                      BadFile{"colour_channel_negative", "/description/commonColor/0"},
                      BadFile{"colour_wrong_length", "/description/commonColor"},
                      BadFile{"placeholder_without_value", "/description/text"},
                      BadFile{"stray_brace", "/description/text"}, BadFile{"missing_element", "/element"},
                      BadFile{"misspelt_field", "/cooldwn"}, BadFile{"unknown_kind", "/kind"},
                      BadFile{"number_as_string", "/stats/0/add"}, BadFile{"negative_cooldown", "/cooldown"},
                      BadFile{"unknown_stat_field", "/stats/0/value"},
                      BadFile{"missing_description_values", "/description/values"},
                      BadFile{"not_json", "/stats/0/add"}),
    [](const ::testing::TestParamInfo<BadFile>& info) { return info.param.file; });

TEST(AbilityDataReader, ReadsAndValidates) {
    const auto good = engine::data::Document::Parse(R"({"id": "ActiveAbility2", "speedMultiplier": 1.5})", "units/knight.json");
    const AbilityData d = ReadAbilityData(good.Root());
    EXPECT_EQ(d.id, AbilityID::ActiveAbility2);
    EXPECT_EQ(d.speedMultiplier, 1.5f);

    // The bad entry is the second one. The empty first entry is not read, since only element 1 is
    // handed over.
    const auto zero = engine::data::Document::Parse(R"({"abilitiesData": [{}, {"id": "BaseAttack", "speedMultiplier": 0}]})",
                                                    "units/knight.json");
    try {
        ReadAbilityData(zero.Root()["abilitiesData"][1]);
        FAIL();
    } catch (const DataError& e) {
        // The pointer runs from the root of the document although the reader was given just an
        // inner element, so the message leads straight to the spot in the unit file.
        EXPECT_EQ(e.Pointer(), "/abilitiesData/1/speedMultiplier");
        EXPECT_EQ(e.File(), "units/knight.json");
    }
    const auto badId = engine::data::Document::Parse(R"({"id": "Ultimate", "speedMultiplier": 1})", "u.json");
    EXPECT_THROW(ReadAbilityData(badId.Root()), DataError);
}
