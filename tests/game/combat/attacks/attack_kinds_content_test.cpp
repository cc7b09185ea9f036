// The attack kinds' own fields as designers write them, and the loader's second pass that finds
// the definitions a composite names.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "../combat_fakes.h"
#include "engine/data/data_error.h"
#include "engine/data/document.h"
#include "engine/random/random.h"
#include "engine/tasks/scheduler.h"
#include "game/combat/abilities/ability_entry.h"
#include "game/combat/attacks/attack_kinds.h"
#include "game/combat/attacks/complex_attack.h"
#include "game/combat/attacks/multiple_attack.h"
#include "game/combat/attacks/range_attack.h"
#include "game/combat/attacks/serial_attack.h"
#include "game/combat/content/ability_loader.h"

using namespace game::combat;
using namespace game::combat::content;
using engine::data::DataError;

namespace {

// A fragment without outer braces, so that Definition can place it between the kind and the kind's
// own fields. The stages stay empty because these tests look only at what each kind adds.
constexpr const char* kCommon = R"("element": "Wind", "stats": [{"type": "WindDamage", "add": 5}], "stages": [],
  "description": {"name": "T", "text": "t", "values": [], "commonColor": [1, 1, 1, 1], "highlightedColor": [1, 1, 1, 1]})";

// Builds one projectile object. The view is put inside quotes, while duration and yCurve go in raw
// and may be any JSON, such as 0 or -1. The defaults are valid: the Y curve rises to 1.5 halfway
// and is back at 1 at time 1. A bad case spoils one argument and leaves the rest good.
std::string Projectile(const std::string& view = "projectiles/arrow", const std::string& duration = "0.4",
                       const std::string& yCurve = "[[0, 1], [0.5, 1.5], [1, 1]]") {
    return R"({"projectileView": ")" + view + R"(", "duration": )" + duration +
           R"(, "triggerVfx": "vfx/hit_wind", "motionXCurve": [[0, 1], [1, 1]], "motionYCurve": )" + yCurve +
           R"(, "motionZCurve": [[0, 1], [1, 1]]})";
}
// Three is the number of projectiles the range kinds accept; lists of two and four are refused
// below.
std::string Three() { return Projectile() + ", " + Projectile() + ", " + Projectile(); }
// The comma before the kind's own fields is added only when there are some, because JSON allows no
// trailing comma.
std::string Definition(const std::string& kind, const std::string& own) {
    return "{\"kind\": \"" + kind + "\", " + kCommon + (own.empty() ? "" : ", " + own) + "}";
}

struct Kinds {
    // The body runs after all members are built, so random and scheduler can be handed over
    // although they are declared further down.
    Kinds() { RegisterAttackKinds(registry, AttackKindContext{random, scheduler}); }
    // Parses under the path that a file in the abilities folder would have, so the file named by a
    // DataError can be checked without touching the disk.
    std::shared_ptr<AbilityAsset> Read(const std::string& name, const std::string& text) {
        auto doc = engine::data::Document::Parse(text, "abilities/" + name + ".json");
        return ReadAbilityDefinition(doc.Root(), name, registry);
    }
    engine::random::SeededRandom random{3};
    engine::tasks::Scheduler scheduler;
    AbilityKindRegistry registry;
};

TEST(AttackKindsContent, EveryKindIsRegisteredAndMakesItsOwnAsset) {
    Kinds k;
    // The whole list is compared, so the order of the names counts too, and it is not
    // alphabetical.
    EXPECT_EQ(k.registry.Names(), (std::vector<std::string>{"instant", "mass_instant", "random_instant", "range",
                                                             "mass_range", "random_range", "serial", "multiple",
                                                             "complex"}));
    auto range = k.Read("volley", Definition("mass_range", "\"projectiles\": [" + Three() + "]"));
    auto* mass = dynamic_cast<MassRangeAttackAsset*>(range.get());
    ASSERT_NE(mass, nullptr);
    ASSERT_EQ(mass->Projectiles().size(), 3u);
    // Looks at the middle projectile. Its Y curve has a key exactly at 0.5, so the expected 1.5
    // does not depend on how values between keys are worked out.
    const ProjectileParams& p = mass->Projectiles()[1].projectileParams;
    EXPECT_EQ(p.projectileView.name, "projectiles/arrow");
    EXPECT_FLOAT_EQ(p.duration, 0.4f);
    EXPECT_EQ(p.triggerVfx.name, "vfx/hit_wind");
    EXPECT_FLOAT_EQ(p.motionYCurve.Evaluate(0.5f), 1.5f);

    auto serial = k.Read("flurry", Definition("serial", R"("abilityAsset": "strike", "seriesLength": 3)"));
    auto* s = dynamic_cast<SerialAttackAsset*>(serial.get());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->SeriesLength(), 3);
    // Reading only notes the name, so strike need not exist yet. The reference is what the linking
    // pass looks up later.
    ASSERT_EQ(s->References().size(), 1u);
    EXPECT_EQ(s->References()[0].name, "strike");

    auto multiple = k.Read("chain", Definition("multiple", R"("abilityAsset": "strike", "targetRealizationDelay": 0.3)"));
    ASSERT_NE(dynamic_cast<MultipleAttackAsset*>(multiple.get()), nullptr);
    EXPECT_FLOAT_EQ(dynamic_cast<MultipleAttackAsset&>(*multiple).TargetRealizationDelay(), 0.3f);

    auto complex = k.Read("combo", Definition("complex", R"("abilitiesAssets": ["strike", "flurry"])"));
    ASSERT_NE(dynamic_cast<ComplexAttackAsset*>(complex.get()), nullptr);
    ASSERT_EQ(complex->References().size(), 2u);
    // A reference keeps the JSON pointer of the field it came from, with the list index, so that a
    // link error can name the exact entry. Index 1 is flurry.
    EXPECT_EQ(complex->References()[1].pointer, "/abilitiesAssets/1");
}

struct BadDefinition {
    // Serves as file name, test name and printed label, so it must be unique and hold only
    // letters, digits and underscores, as GoogleTest asks of parameter names.
    const char* name;
    std::string text;
    const char* pointer;
};
void PrintTo(const BadDefinition& b, std::ostream* os) { *os << b.name; }

class BrokenKindFields : public ::testing::TestWithParam<BadDefinition> {};

TEST_P(BrokenKindFields, NameTheFileAndTheField) {
    const BadDefinition& bad = GetParam();
    Kinds k;
    try {
        k.Read(bad.name, bad.text);
        // FAIL leaves the test, so a bad definition that is read without a throw cannot pass. Only
        // DataError is caught; another exception type fails the test as well.
        FAIL() << bad.name << " was read";
    } catch (const DataError& e) {
        EXPECT_EQ(e.File(), std::string("abilities/") + bad.name + ".json") << e.what();
        EXPECT_EQ(e.Pointer(), bad.pointer) << e.what();
    }
}

// Each row holds one mistake, and the pointer goes down to the index of the projectile at fault. A
// Y curve has to be 1 at time 1 and stay there: one row ends at 1.2, another reaches 1 in time but
// falls to 0 at time 2. A seriesLength of 0 or 1.5 is refused, and so are a negative delay and an
// empty ability name. The last row shows that a field of another kind is an error on an instant,
// not something to ignore.
INSTANTIATE_TEST_SUITE_P(
    AttackKinds, BrokenKindFields,
    ::testing::Values(
        BadDefinition{"two_projectiles", Definition("range", "\"projectiles\": [" + Projectile() + ", " + Projectile() + "]"),
                      "/projectiles"},
        BadDefinition{"four_projectiles", Definition("random_range", "\"projectiles\": [" + Three() + ", " + Projectile() + "]"),
                      "/projectiles"},
        BadDefinition{"no_projectiles", Definition("range", ""), "/projectiles"},
        BadDefinition{"zero_duration",
                      Definition("range", "\"projectiles\": [" + Projectile() + ", " + Projectile("projectiles/a", "0") +
                                              ", " + Projectile() + "]"),
                      "/projectiles/1/duration"},
        BadDefinition{"negative_duration",
                      Definition("mass_range", "\"projectiles\": [" + Projectile("projectiles/a", "-1") + ", " +
                                                   Projectile() + ", " + Projectile() + "]"),
                      "/projectiles/0/duration"},
        BadDefinition{"curve_not_one_at_the_end",
                      Definition("range", "\"projectiles\": [" + Projectile() + ", " + Projectile() + ", " +
                                              Projectile("projectiles/a", "1", "[[0, 1], [1, 1.2]]") + "]"),
                      "/projectiles/2/motionYCurve"},
        BadDefinition{"curve_leaving_one_after_the_end",
                      Definition("range", "\"projectiles\": [" +
                                              Projectile("projectiles/a", "1", "[[0, 1], [1, 1], [2, 0]]") + ", " +
                                              Projectile() + ", " + Projectile() + "]"),
                      "/projectiles/0/motionYCurve"},
        BadDefinition{"empty_projectile_view",
                      Definition("range", "\"projectiles\": [" + Projectile("") + ", " + Projectile() + ", " +
                                              Projectile() + "]"),
                      "/projectiles/0/projectileView"},
        BadDefinition{"series_zero", Definition("serial", R"("abilityAsset": "strike", "seriesLength": 0)"), "/seriesLength"},
        BadDefinition{"series_fraction", Definition("serial", R"("abilityAsset": "strike", "seriesLength": 1.5)"),
                      "/seriesLength"},
        BadDefinition{"serial_without_ability", Definition("serial", R"("seriesLength": 2)"), "/abilityAsset"},
        BadDefinition{"negative_delay", Definition("multiple", R"("abilityAsset": "strike", "targetRealizationDelay": -0.1)"),
                      "/targetRealizationDelay"},
        BadDefinition{"multiple_naming_nothing", Definition("multiple", R"("abilityAsset": "", "targetRealizationDelay": 0)"),
                      "/abilityAsset"},
        BadDefinition{"empty_complex", Definition("complex", R"("abilitiesAssets": [])"), "/abilitiesAssets"},
        BadDefinition{"projectiles_on_an_instant", Definition("instant", "\"projectiles\": [" + Three() + "]"),
                      "/projectiles"}),
    [](const auto& info) { return std::string(info.param.name); });

// A folder's definitions as text, read one by one and then linked.
struct Folder {
    Kinds kinds;
    // Sorted by name, so linking sees the same order however a test adds its definitions.
    std::map<std::string, std::shared_ptr<AbilityAsset>, std::less<>> assets;
    // Names are not resolved here, so a definition may be added before the ones it names, as long
    // as Link runs after the last Add.
    void Add(const std::string& name, const std::string& text) { assets[name] = kinds.Read(name, text); }
    // Link errors come back as a list instead of being thrown, so one pass can report several.
    std::vector<DataError> Link() { return LinkAbilityReferences(assets, "abilities"); }
};

TEST(AbilityLinks, CompositesGetTheDefinitionsTheyName) {
    Folder f;
    f.Add("strike", Definition("instant", ""));
    f.Add("flurry", Definition("serial", R"("abilityAsset": "strike", "seriesLength": 2)"));
    // combo names flurry, which itself names strike, so a composite inside a composite has to be
    // resolved. The checks below compare pointers: strike must be the same shared asset in both
    // places, not a copy.
    f.Add("combo", Definition("complex", R"("abilitiesAssets": ["flurry", "strike"])"));
    EXPECT_TRUE(f.Link().empty());
    auto& combo = dynamic_cast<ComplexAttackAsset&>(*f.assets["combo"]);
    ASSERT_EQ(combo.SubAssets().size(), 2u);
    EXPECT_EQ(combo.SubAssets()[0], f.assets["flurry"]);
    EXPECT_EQ(combo.SubAssets()[1], f.assets["strike"]);
    EXPECT_EQ(dynamic_cast<SerialAttackAsset&>(*f.assets["flurry"]).SubAssets().at(0), f.assets["strike"]);
}

struct BadLink {
    const char* name;
    std::vector<std::pair<std::string, std::string>> definitions;
    std::vector<std::string> errors;  // "file pointer", in order
};
void PrintTo(const BadLink& b, std::ostream* os) { *os << b.name; }

class BrokenLinks : public ::testing::TestWithParam<BadLink> {};

TEST_P(BrokenLinks, NameTheFileAndTheField) {
    Folder f;
    for (const auto& [name, text] : GetParam().definitions) f.Add(name, text);
    std::vector<std::string> got;
    for (const DataError& e : f.Link()) got.push_back(e.File() + " " + e.Pointer());
    EXPECT_EQ(got, GetParam().errors);
    combat_test::RecordingViewSpawner views;
    AbilityEntry entry(views);
    for (const auto& [name, asset] : f.assets) {
        // An instant names nothing and is skipped. Each composite in these folders must refuse to
        // be used, even if only one of its names is broken or the fault lies in a definition it
        // names.
        if (asset->References().empty()) continue;
        EXPECT_THROW(asset->GetAbility(entry, AbilityData{}), std::logic_error) << name << " stays unresolved";
    }
}

// In the first row strike is found but no_such is not, so the error points to index 1. A
// definition naming itself is an error as well. In round_two a names b and b names a; the round is
// reported once, at the reference in b. In the last row only inner gets an error, for the name
// gone; outer gets none of its own, yet stays unresolved.
INSTANTIATE_TEST_SUITE_P(
    AbilityLinks, BrokenLinks,
    ::testing::Values(
        BadLink{"missing",
                {{"combo", Definition("complex", R"("abilitiesAssets": ["strike", "no_such"])")},
                 {"strike", Definition("instant", "")}},
                {"abilities/combo.json /abilitiesAssets/1"}},
        BadLink{"self", {{"loop", Definition("serial", R"("abilityAsset": "loop", "seriesLength": 2)")}},
                {"abilities/loop.json /abilityAsset"}},
        BadLink{"round_two",
                {{"a", Definition("multiple", R"("abilityAsset": "b", "targetRealizationDelay": 0)")},
                 {"b", Definition("complex", R"("abilitiesAssets": ["a"])")}},
                {"abilities/b.json /abilitiesAssets/0"}},
        BadLink{"on_a_broken_one",
                {{"outer", Definition("serial", R"("abilityAsset": "inner", "seriesLength": 2)")},
                 {"inner", Definition("serial", R"("abilityAsset": "gone", "seriesLength": 2)")}},
                {"abilities/inner.json /abilityAsset"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Designers get every kind shown at least twice in the shipped definitions.
TEST(AttackKindsContent, EveryKindIsShippedAtLeastTwice) {
    Kinds k;
    // Reads the default folder from disk, unlike the tests above, which feed in text, so changes
    // to the content can fail this test.
    const AbilityLibrary library = LoadAbilityFolder(DefaultAbilityFolder(), k.registry);
    std::map<std::string, int> byType;
    // typeid of the dereferenced asset gives its runtime class, so definitions are counted by kind
    // without looking at their kind field.
    for (const auto& [name, asset] : library.All()) ++byType[typeid(*asset).name()];
    // A kind without definitions has no entry in the map, so this size check is what catches it;
    // the loop below only sees the kinds that were found. Nine matches the nine registered names.
    EXPECT_EQ(byType.size(), 9u);
    for (const auto& [type, count] : byType) EXPECT_GE(count, 2) << type;
}

}  // namespace
