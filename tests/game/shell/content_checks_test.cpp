/*
 * Runs the content checker over the shipped data folder, then over temporary copies with something
 * broken in them, and looks at what it reports. Broken cases come in two kinds: an Edit swaps one
 * piece of text inside a shipped file, while a BrokenFile gives the file a whole new text. Each
 * case copies the data into its own folder first, so cases cannot affect one another and the
 * shipped folder stays as it is. CheckContent() returns a report that can be searched, and
 * RunCheckContent() returns pass or fail and writes its findings to a stream. One component
 * registry, filled on first use, serves the tests that run the checker.
 */
#include "game/shell/content_checks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "engine/scene/component_registry.h"
#include "game/shell/game_app.h"
#include "support/temp_dir.h"

namespace {

// The registry is built on the first call and then lives until the process ends, so the address
// handed to the checker stays valid in every test. Callers get it as const: a test that registered
// something extra would change what the tests after it see.
const engine::scene::ComponentRegistry& Components() {
    static engine::scene::ComponentRegistry registry;
    // A static initializer runs once, which keeps a second call from registering the same
    // components again. The comma operator drops whatever the registration returns and gives the
    // flag its value, so this also works for a function returning void.
    static const bool filled = (game::shell::RegisterGameComponents(registry), true);
    (void)filled;
    return registry;
}

// The shipped data folder, copied so that one file can be broken.
void CopyShippedData(const test_support::TempDir& data) {
    // The target folder already exists, so the contents of the data folder land directly in it and
    // relative paths such as units/knight.json stay the same. No overwrite option is given, so a
    // file already present in the target makes the copy throw, as does any other file error.
    std::filesystem::copy(REELBOUND_DATA_DIR, data.Path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_symlinks);
}

// Puts a line break after each problem, so an expected text without a line break can match only
// inside one problem and not across the end of one and the start of the next. An empty report
// gives an empty string.
std::string Joined(const game::shell::ContentReport& report) {
    // Severity is not written into this text, so a match in it does not tell whether the problem
    // counts as an error.
    std::string all;
    for (const auto& p : report.Problems()) all += p.text + "\n";
    return all;
}

// Reads the shipped folder in place, since nothing is changed here. It is the baseline for the
// cases below: while it passes, an error found in an edited copy comes from the edit. The printed
// output is added to both failure messages, so a failing run shows which content is wrong.
TEST(CheckContent, TheShippedDataHasNoError) {
    std::ostringstream out;
    EXPECT_TRUE(game::shell::RunCheckContent(REELBOUND_DATA_DIR, out, &Components())) << out.str();
    EXPECT_NE(out.str().find("0 error(s)"), std::string::npos) << out.str();
}

// Looks only at the list of checks and runs none of them. The cast asks whether an entry holds a
// function at all, and the entry's name in the message tells which one is empty.
TEST(CheckContent, EveryCheckHasANameAndAFunction) {
    for (const auto& entry : game::shell::ContentChecks()) {
        EXPECT_FALSE(entry.name.empty());
        EXPECT_TRUE(static_cast<bool>(entry.check)) << entry.name;
    }
}

// A shipped file with one piece of its text replaced.
struct Edit {
    // Becomes the last part of the test's name, so it has to be unique in its list and made of
    // letters, digits or underscores, as GoogleTest requires.
    const char* name;
    const char* file;  // under the data folder
    // Matched as plain text, with spaces and line breaks counting. Only the first match in the
    // file is replaced, so a text that occurs several times must be meant for its first place.
    const char* find;
    // An empty text removes the piece that was found, as TableIdWithoutUnit does with the Knight
    // entry.
    const char* replace;
    const char* expected;  // a part of one error line
};
// GoogleTest finds this overload through the namespace of Edit, so the two must stay together.
// Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const Edit& c, std::ostream* os) { *os << c.name; }

// Holds nothing itself and only ties the parameter type to the suite. The folder is made inside
// the test body, so each case starts from an untouched copy.
class CheckContentNames : public ::testing::TestWithParam<Edit> {};

// Copies the data, edits one file, runs the checker on the copy and searches the joined problems
// for the expected part. Other problems may appear beside it, because one edit can upset several
// checks.
TEST_P(CheckContentNames, TheFileAndTheFieldOfAnEditedUnit) {
    const Edit& c = GetParam();
    test_support::TempDir data;
    CopyShippedData(data);
    std::string text = test_support::ReadFile(data / c.file);
    const auto at = text.find(c.find);
    // Has to stop the case here: replace() throws when it is given npos as a position. It also
    // tells a maintainer who reformats a shipped file which case needs its search text brought up
    // to date.
    ASSERT_NE(at, std::string::npos) << c.find << " is not in the shipped " << c.file;
    // The length removed is that of the search text and not of the replacement. Turning
    // "maxValue": 100 into "maxValue": 0 takes out 15 characters and puts in 13, and the rest of
    // the file moves up by two.
    text.replace(at, std::string(c.find).size(), c.replace);
    test_support::WriteFile(data / c.file, text);
    const auto report = game::shell::CheckContent(data.Path(), &Components());
    // Checked apart from the text, since the joined lines carry no severity: the edit has to raise
    // at least one problem that counts as an error.
    EXPECT_GT(report.ErrorCount(), 0u);
    EXPECT_NE(Joined(report).find(c.expected), std::string::npos) << Joined(report);
}

// The file that is edited and the file the error names can differ, because some checks follow
// references. StateWithoutAffect edits the clip animations/clips/beast_attack.json, but its error
// is reported against animations/beast.json, whose state plays that clip. The numbers in a path
// count from 0, so /abilities/2/tier is the third ability. In AbilityWithoutState the value 3
// becomes 7, which leaves no state with id 3, and the error names ActiveAbility3. Search texts
// that span lines depend on the exact indentation of the shipped JSON.
INSTANTIATE_TEST_SUITE_P(
    CheckContent, CheckContentNames,
    ::testing::Values(
        Edit{"NumberWithoutMaxValue", "config/effect_display_config.json", R"("maxValue": 100)", R"("maxValue": 0)",
             "config/effect_display_config.json: /effectsList/0/style/maxValue"},
        Edit{"ToastTypeMissing", "config/toasts_config.json", R"("type": "Result")", R"("type": "Default")",
             "config/toasts_config.json: /toastList: no entry for ToastType Result"},
        Edit{"UnknownClass", "units/knight.json", R"("Paladin")", R"("Paladine")", "units/knight.json: /unitClass"},
        Edit{"MissingAbilityAsset", "units/knight.json", R"("asset": "shield_bash")", R"("asset": "shield_smash")",
             "units/knight.json: /abilities/0/asset: no ability definition named 'shield_smash'"},
        Edit{"ZeroSpeedMultiplier", "units/knight.json", R"("speedMultiplier": 1.0)", R"("speedMultiplier": 0)",
             "units/knight.json: /abilitiesData/0/speedMultiplier"},
        Edit{"AbilityWithoutData", "units/knight.json", R"("id": "ActiveAbility2")", R"("id": "PassiveAbility2")",
             "units/knight.json: /abilitiesData: no entry for ActiveAbility2"},
        Edit{"UnknownAbilityId", "units/knight.json", R"("abilityID": "ActiveAbility1")", R"("abilityID": "Active1")",
             "units/knight.json: /abilities/0/abilityID"},
        Edit{"TierBeyondTheStoredTiers", "units/knight.json", R"("tier": 3)", R"("tier": 5)",
             "units/knight.json: /abilities/2/tier"},
        Edit{"TableIdWithoutUnit", "config/units_config.json", R"("Knight": "units/knight.json",)", "",
             "config/units_config.json: /units: no unit definition for the Characters id 'Knight'"},
        Edit{"UnitWithoutTableRow", "config/units_config.json", R"("Knight": "units/knight.json",)",
             R"("Knight": "units/knight.json", "Ghost": "units/knight.json",)",
             "config/units_config.json: /units/Ghost: no Characters or Enemies row has this id"},
        Edit{"MissingUnitFile", "config/units_config.json", R"("units/knight.json")", R"("units/sir_knight.json")",
             "units/sir_knight.json"},
        Edit{"MissingAnchor", "templates/units/knight.json", R"("name": "Top")", R"("name": "Crown")",
             "templates/units/knight.json: /children: no anchor named 'Top'"},
        Edit{"AnchorAnAbilityUses", "templates/units/archer.json", R"("name": "Weapon")", R"("name": "Bow")",
             "templates/units/archer.json: /children: no anchor named 'Weapon'"},
        Edit{"AbilityWithoutState", "animations/humanoid.json", R"("value": 3)", R"("value": 7)",
             "animations/humanoid.json: /states: no state for ActiveAbility3 (\"id\" 3), which units/"},
        Edit{"StateWithoutAffect", "animations/clips/beast_attack.json", R"("string": "Affect")",
             R"("string": "Visualize")", "animations/beast.json: /states: state 'Attack' (for BaseAttack of units/"},
        // The assassin's twin_slash hits once per Affect of its clip, twice in all.
        Edit{"SerialWithTooFewAffects", "animations/clips/humanoid_ability3.json",
             "\"time\": 0.7,\n      \"handler\": \"HandleAnimationEvent\",\n      \"int\": 0,\n      \"string\": \"Affect\"",
             "\"time\": 0.7,\n      \"handler\": \"HandleAnimationEvent\",\n      \"int\": 0,\n      \"string\": \"Visualize\"",
             "animations/humanoid.json: /states: state 'Ability3' (for ActiveAbility3 of units/assassin.json) has 1 "
             "Affect events, but 'twin_slash' needs 2"},
        // An arrow in a slot whose clip hits twice would fly twice.
        Edit{"ProjectileInAClipThatHitsTwice", "units/archer.json", R"("asset": "hunters_mark")",
             R"("asset": "arrow_shot")",
             "animations/humanoid.json: /states: state 'Ability3' (for ActiveAbility3 of units/archer.json) has 2 "
             "Affect events, but 'arrow_shot' needs exactly 1"},
        Edit{"AbilityElementWithoutSymbol", "config/slot_machine_config.json",
             "\"wind\", \"lightning\"],\n  \"abilitiesActivitiesChances\": {\"earth\": 1, \"darkness\": 1, \"fire\": 1, "
             "\"water\": 1, \"wind\": 1, \"lightning\": 1}",
             "\"wind\"],\n  \"abilitiesActivitiesChances\": {\"earth\": 1, \"darkness\": 1, \"fire\": 1, "
             "\"water\": 1, \"wind\": 1}",
             "units/stormcaller.json: /abilities/1/asset: unit \"Stormcaller\": ability \"chain_lightning\" is of the "
             "Lightning element"},
        Edit{"MissingDeathEffect", "units/wolf.json", R"("vfx/cast_darkness")", R"("vfx/no_such_puff")",
             "units/wolf.json: /deathVfx: templates/vfx/no_such_puff.json"},
        Edit{"ModelWithoutUnitModel", "templates/units/slime.json", R"("type": "UnitModel")", R"("type": "CanvasGroup")",
             "templates/units/slime.json: /components: the model's root has no UnitModel"}),
    [](const auto& info) { return std::string(info.param.name); });

// Unlike an Edit, this gives the complete new content of a file, so it needs no text to be present
// in the shipped one. It suits cases where the whole file is the subject, such as a table cut down
// to one row.
struct BrokenFile {
    const char* name;
    const char* file;  // under the data folder
    const char* text;
    // Searched for in the printed output, so it must match the wording that is written to the
    // stream.
    const char* expected;  // a part of one problem line
};
// A separate overload is needed because GoogleTest chooses the printer by the parameter's type.
void PrintTo(const BrokenFile& c, std::ostream* os) { *os << c.name; }

class CheckContentFinds : public ::testing::TestWithParam<BrokenFile> {};

// Goes through RunCheckContent(), so it covers the failing result and the printed text together,
// where the Edit cases look at the report object. The result must be false, and the output must
// also name the expected place, so a failure for some other reason is not enough.
TEST_P(CheckContentFinds, TheFileAndTheField) {
    const BrokenFile& c = GetParam();
    test_support::TempDir data;
    CopyShippedData(data);
    // Replaces the copied file as a whole. The other files keep their shipped content, so
    // references to this one from elsewhere are still there and may add problems of their own.
    test_support::WriteFile(data / c.file, c.text);
    std::ostringstream out;
    EXPECT_FALSE(game::shell::RunCheckContent(data.Path(), out, &Components()));
    EXPECT_NE(out.str().find(c.expected), std::string::npos) << out.str();
}

// Here too the error may be reported where a file is used. HintWithoutItsView empties a template,
// but the error points at entry 1 of hintTemplatesData in the tutorial config. In CyclicComposite
// the ability lists quick_jab at index 0 and itself at index 1, which is why the path ends in /1.
// LoopingEffect rewrites an effect and expects only the path and the effect's name, without tying
// the case to one ability that uses it.
INSTANTIATE_TEST_SUITE_P(
    CheckContent, CheckContentFinds,
    ::testing::Values(
        BrokenFile{"UnknownAbilityKind", "abilities/basic_strike.json",
                   R"({"kind": "boomerang", "element": "Fire", "stats": [], "stages": [],
                       "description": {"name": "n", "text": "t", "values": [], "commonColor": [1, 1, 1, 1],
                                       "highlightedColor": [1, 1, 1, 1]}})",
                   "basic_strike.json: /kind: unknown ability kind 'boomerang'"},
        BrokenFile{"UnknownElement", "abilities/flame_wave.json",
                   R"({"kind": "instant", "element": "Plasma", "stats": [], "stages": [],
                       "description": {"name": "n", "text": "t", "values": [], "commonColor": [1, 1, 1, 1],
                                       "highlightedColor": [1, 1, 1, 1]}})",
                   "flame_wave.json: /element"},
        BrokenFile{"BrokenTableCell", "tables/Enemies.csv", "ID,Dmg,HP\nSlime,abc,0.8\n", "Enemies"},
        // The levels name Level_<n>_Reward; a table without them leaves every boss without a bundle.
        BrokenFile{"RewardsWithoutTheLevelsBundles", "tables/Rewards.csv",
                   "ID,Type,View,Components,Min,Max\nCoins,ItemReward,,soft,1,2\n",
                   "no row of Rewards has the id \"Level_0_Reward\""},
        BrokenFile{"RewardItemMissing", "config/items_config.json", R"({"_items": []})",
                   "no item has the id \"card_Knight\""},
        BrokenFile{"SlotSymbolOfAnUnknownGrade", "slot/symbols/soft_chest.json",
                   R"({"type": "Currency", "currency": "Soft", "combo": "Combo4", "icon": "art/icons/icon_trophy.svg"})",
                   "slot/symbols/soft_chest.json: /combo"},
        BrokenFile{"CompositeNamingNothing", "abilities/twin_slash.json",
                   R"({"kind": "serial", "element": "Wind", "stats": [], "stages": [], "abilityAsset": "quick_jap",
                       "seriesLength": 2,
                       "description": {"name": "n", "text": "t", "values": [], "commonColor": [1, 1, 1, 1],
                                       "highlightedColor": [1, 1, 1, 1]}})",
                   "twin_slash.json: /abilityAsset: names 'quick_jap', which is no ability definition"},
        BrokenFile{"CyclicComposite", "abilities/storm_combo.json",
                   R"({"kind": "complex", "element": "Wind", "stats": [], "stages": [],
                       "abilitiesAssets": ["quick_jab", "storm_combo"],
                       "description": {"name": "n", "text": "t", "values": [], "commonColor": [1, 1, 1, 1],
                                       "highlightedColor": [1, 1, 1, 1]}})",
                   "storm_combo.json: /abilitiesAssets/1: names 'storm_combo', which leads back to it"},
        BrokenFile{"SeriesBelowOne", "abilities/arrow_flurry.json",
                   R"({"kind": "serial", "element": "Wind", "stats": [], "stages": [], "abilityAsset": "arrow_shot",
                       "seriesLength": 0,
                       "description": {"name": "n", "text": "t", "values": [], "commonColor": [1, 1, 1, 1],
                                       "highlightedColor": [1, 1, 1, 1]}})",
                   "arrow_flurry.json: /seriesLength"},
        BrokenFile{"TwoProjectiles", "abilities/fire_bolt.json",
                   R"({"kind": "range", "element": "Fire", "stats": [], "stages": [],
                       "projectiles": [
                         {"projectileView": "projectiles/fireball_1", "duration": 0.4, "triggerVfx": null,
                          "motionXCurve": [[0, 1]], "motionYCurve": [[0, 1]], "motionZCurve": [[0, 1]]},
                         {"projectileView": "projectiles/fireball_2", "duration": 0.4, "triggerVfx": null,
                          "motionXCurve": [[0, 1]], "motionYCurve": [[0, 1]], "motionZCurve": [[0, 1]]}],
                       "description": {"name": "n", "text": "t", "values": [], "commonColor": [1, 1, 1, 1],
                                       "highlightedColor": [1, 1, 1, 1]}})",
                   "fire_bolt.json: /projectiles"},
        BrokenFile{"MissingTemplate", "abilities/quick_jab.json",
                   R"({"kind": "instant", "element": "Wind", "stats": [],
                       "stages": [{"affectTarget": "Target", "castPoint": "Weapon", "targetPoint": "Middle",
                                   "vfx": "vfx/hit_wnd"}],
                       "description": {"name": "n", "text": "t", "values": [], "commonColor": [1, 1, 1, 1],
                                       "highlightedColor": [1, 1, 1, 1]}})",
                   "quick_jab.json: /stages/0/vfx: names the view template 'vfx/hit_wnd'"},
        BrokenFile{"HintWithoutItsView", "templates/ui/tutorial_hint_side.json",
                   R"({"name": "Hint", "components": [{"type": "RectTransform"}]})",
                   "config/tutorial_data_config.json: /hintTemplatesData/1/hintTemplate: "
                   "templates/ui/tutorial_hint_side.json holds no TutorialView"},
        BrokenFile{"HintTemplateMissing", "config/tutorial_data_config.json",
                   R"({"hintTemplatesData": [{"id": 0, "hintTemplate": "templates/ui/gone.json"}],
                       "tutorialDataByTypes": []})",
                   "config/tutorial_data_config.json: /hintTemplatesData/0/hintTemplate: no template file "
                   "templates/ui/gone.json"},
        BrokenFile{"LoopingEffect", "templates/vfx/hit_wind.json",
                   R"({"name": "hit_wind", "components": [{"type": "ParticleSystem", "fields": {"duration": 0.5}},
                                                         {"type": "VFXView"}]})",
                   "/stages/0/vfx: names the effect 'vfx/hit_wind', which loops"}),
    [](const auto& info) { return std::string(info.param.name); });

// The two files fail in different ways: "{" is not complete JSON, while "[]" is valid JSON but an
// array where an ability is an object. Both names must turn up in one report, so loading has to go
// on after the first bad file.
TEST(CheckContent, OneBadAbilityFileDoesNotHideTheNext) {
    test_support::TempDir data;
    CopyShippedData(data);
    test_support::WriteFile(data / "abilities/basic_strike.json", "{");
    test_support::WriteFile(data / "abilities/flame_wave.json", "[]");
    const auto report = game::shell::CheckContent(data.Path(), &Components());
    const std::string all = Joined(report);
    EXPECT_NE(all.find("basic_strike.json"), std::string::npos) << all;
    EXPECT_NE(all.find("flame_wave.json"), std::string::npos) << all;
}

}  // namespace
