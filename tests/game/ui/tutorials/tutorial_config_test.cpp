/*
 * Tests how the two tutorial JSON files and the table of tutorial texts are read and checked. JSON
 * goes through Document::Parse or Load, and its root into FromRecord, which gives a config or
 * settings object to query or throws a DataError. The folder checks gather problems into lists
 * instead, so those tests compare counts and messages. The first test reads the shipped data and
 * changes when that data does; the others bring their own text or temporary folder and share no
 * state, so their order is free.
 */
#include "game/ui/tutorials/tutorial_config.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/data/document.h"
#include "game/balance/base_data_service_installer.h"
#include "game/balance/csv_data_socket.h"
#include "support/temp_dir.h"

namespace {

using game::ui::TutorialDataConfig;
using game::ui::TutorialSettings;
using game::ui::TutorialType;
using test_support::TempDir;
using test_support::WriteFile;

// The build has to define this macro as the root of the shipped data, or the file does not
// compile.
const std::filesystem::path kData = REELBOUND_DATA_DIR;
// Both names serve twice: as a path below kData and as the label that opens each error message, so
// the message comparisons below depend on their exact spelling.
const std::string kDataFile = "config/tutorial_data_config.json";
const std::string kSettingsFile = "config/tutorial_settings.json";

// Wraps CSV text in a service with a single sheet named "Tutorials", so a test can choose its rows
// without touching the disk. The caller owns the service.
std::unique_ptr<game::balance::BaseDataService> TutorialsTable(std::string csv) {
    std::vector<game::balance::DataSocketPtr<std::string>> sockets{std::make_shared<game::balance::CSVDataSocket>(
        std::vector<game::balance::TextAsset>{{"Tutorials", std::move(csv)}}, ",", "#")};
    return std::make_unique<game::balance::BaseDataService>(std::move(sockets));
}

TEST(TutorialContent, TheShippedFilesHoldFourteenStepsEachWithItsText) {
    const auto installer = game::balance::BaseDataServiceInstaller::Load(kData / "config/data_sockets.json", kData);
    const game::balance::BaseDataService data(installer.GetSockets());
    // The check is given the config folder, not the data root.
    const auto problems = game::ui::CheckTutorialContent(kData / "config", &data);
    // ADD_FAILURE does not stop the test, so one run lists every problem in the shipped files.
    for (const auto& e : problems.errors) ADD_FAILURE() << e.what();
    for (const auto& w : problems.warnings) ADD_FAILURE() << w;

    const auto config =
        TutorialDataConfig::FromRecord(engine::data::Document::Load(kData / kDataFile, kDataFile).Root());
    // Steps are nested under their types, so the total is a sum over the types. Adding or removing
    // a shipped step means changing the 14 as well.
    std::size_t steps = 0;
    for (const auto& byType : config.tutorialDataByTypes) steps += byType.tutorialData.size();
    EXPECT_EQ(steps, 14u);
    EXPECT_GE(config.hintTemplatesData.size(), 2u);
    EXPECT_EQ(game::ui::TutorialDescription(data, TutorialType::Spin, 1), "Tap SPIN to roll the reels");

    const auto settings =
        TutorialSettings::FromRecord(engine::data::Document::Load(kData / kSettingsFile, kSettingsFile).Root());
    // Spin has no gate of its own: it is tried from the first spin on, never through the settings.
    EXPECT_FALSE(settings.TryToShowTutorialBySettings(TutorialType::Spin, 99, 99));
    // These two lines prove that the shipped gates are open at these points, not where they start
    // to open: a gate set to an earlier stage would pass too.
    EXPECT_TRUE(settings.TryToShowTutorialBySettings(TutorialType::Update, 1, 3));
    EXPECT_TRUE(settings.TryToShowTutorialBySettings(TutorialType::TierUp, 3, 1));
}

// The same names are the IDs of the text rows and the keys of saved steps, so another format would
// lose both the texts and the players' progress. The number is not padded: TierUp and 12 give
// "TierUp12".
TEST(TutorialContent, StepNamesAreTheTypeAndTheNumber) {
    EXPECT_EQ(game::ui::TutorialStepName(TutorialType::Spin, 1), "Spin1");
    EXPECT_EQ(game::ui::TutorialStepName(TutorialType::NewCharacter, 4), "NewCharacter4");
    EXPECT_EQ(game::ui::TutorialStepName(TutorialType::TierUp, 12), "TierUp12");
}

TEST(TutorialContent, BadFieldsNameTheFileThePointerAndTheProblem) {
    struct Case {
        const char* name;
        // Chooses the reader: true reads the text as TutorialSettings, false as
        // TutorialDataConfig.
        bool settings;
        std::string json;
        std::string pointer;  // where the one error must point
    };
    // A valid hint list whose one id is 0. Spliced into the step cases, it leaves the step as
    // their only fault: hintId 0 is found, hintId 7 is not.
    const std::string hints = R"("hintTemplatesData": [{"id": 0, "hintTemplate": "templates/ui/hint.json"}])";
    // Numbers in a pointer are array positions counted from 0. A missing member is reported at the
    // place where it would stand. A misspelt one is reported under the name found in the file, not
    // as the absence of the right one.
    const Case cases[] = {
        {"UnknownType", false,
         R"({"hintTemplatesData": [], "tutorialDataByTypes": [{"tutorialType": "Dance", "tutorialData": []}]})",
         "/tutorialDataByTypes/0/tutorialType"},
        {"NumberForType", false,
         R"({"hintTemplatesData": [], "tutorialDataByTypes": [{"tutorialType": 9, "tutorialData": []}]})",
         "/tutorialDataByTypes/0/tutorialType"},
        {"StepZero", false,
         (R"({)" + hints + R"(, "tutorialDataByTypes": [{"tutorialType": "Spin", "tutorialData": [{"step": 0, "hintId": 0}]}]})"),
         "/tutorialDataByTypes/0/tutorialData/0/step"},
        {"UnknownHint", false,
         (R"({)" + hints + R"(, "tutorialDataByTypes": [{"tutorialType": "Spin", "tutorialData": [{"step": 1, "hintId": 7}]}]})"),
         "/tutorialDataByTypes/0/tutorialData/0/hintId"},
        {"MissingHintList", false, R"({"tutorialDataByTypes": []})", "/hintTemplatesData"},
        {"EmptyTemplate", false, R"({"hintTemplatesData": [{"id": 0, "hintTemplate": ""}], "tutorialDataByTypes": []})",
         "/hintTemplatesData/0/hintTemplate"},
        {"MisspeltMember", false, R"({"hintTemplatesData": [], "tutorialDataByType": []})", "/tutorialDataByType"},
        {"TextForIsShow", true,
         R"({"tutorialSettingsDatas": [{"isShow": "yes", "tutorialType": "Update", "level": 1, "wave": 3}]})",
         "/tutorialSettingsDatas/0/isShow"},
        {"FractionalLevel", true,
         R"({"tutorialSettingsDatas": [{"isShow": true, "tutorialType": "Update", "level": 1.5, "wave": 3}]})",
         "/tutorialSettingsDatas/0/level"},
        {"NegativeWave", true,
         R"({"tutorialSettingsDatas": [{"isShow": true, "tutorialType": "Update", "level": 1, "wave": -1}]})",
         "/tutorialSettingsDatas/0/wave"},
        {"MissingWave", true, R"({"tutorialSettingsDatas": [{"isShow": true, "tutorialType": "Update", "level": 1}]})",
         "/tutorialSettingsDatas/0/wave"},
    };
    for (const auto& c : cases) {
        // All cases run through the same lines, so the trace is what tells which of them failed.
        SCOPED_TRACE(c.name);
        const std::string file = c.settings ? kSettingsFile : kDataFile;
        try {
            const auto root = engine::data::Document::Parse(c.json, file).Root();
            if (c.settings) {
                (void)TutorialSettings::FromRecord(root);
            } else {
                (void)TutorialDataConfig::FromRecord(root);
            }
            // Reached when the reader accepted the bad text; without this line such a case would
            // pass silently.
            ADD_FAILURE() << "read without an error";
        } catch (const engine::data::DataError& e) {
            // rfind with position 0 can match only at the start, so a result of 0 means "begins
            // with". File and pointer are fixed this way, while the wording after them stays free.
            EXPECT_EQ(std::string(e.what()).rfind(file + ": " + c.pointer + ": ", 0), 0u) << e.what();
        }
    }
}

// Duplicates do not throw: the reader drops the later entry and notes it in config.warnings, so
// the rest of the file stays usable.
TEST(TutorialContent, ASecondEntryIsSkippedWithAWarningAndTheFirstWins) {
    const auto config = TutorialDataConfig::FromRecord(engine::data::Document::Parse(R"({
        "hintTemplatesData": [{"id": 0, "hintTemplate": "a.json"}, {"id": 1, "hintTemplate": "b.json"},
                              {"id": 0, "hintTemplate": "c.json"}],
        "tutorialDataByTypes": [
            {"tutorialType": "Update", "tutorialData": [{"step": 1, "hintId": 0}, {"step": 1, "hintId": 1}]},
            {"tutorialType": "Update", "tutorialData": [{"step": 2, "hintId": 1}]}]})",
                                                                                     kDataFile)
                                                          .Root());
    std::vector<std::string> warnings;
    for (const auto& w : config.warnings) warnings.emplace_back(w.what());
    // The whole list is compared, so the order counts too: hints first, then types in file order.
    EXPECT_EQ(warnings, (std::vector<std::string>{
                            kDataFile + ": /hintTemplatesData/2/id: a second hint with this id is skipped",
                            kDataFile + ": /tutorialDataByTypes/0/tutorialData/1/step: a second entry of step 1 is skipped",
                            kDataFile + ": /tutorialDataByTypes/1/tutorialType: a second entry of Update is skipped",
                        }));
    // Three hints went in and the third repeated id 0, so two remain and id 0 keeps a.json.
    ASSERT_EQ(config.hintTemplatesData.size(), 2u);
    EXPECT_EQ(config.hintTemplatesData[0].hintTemplate, "a.json");
    // ASSERT, because the next line dereferences the pointer.
    ASSERT_NE(config.FindStep(TutorialType::Update, 1), nullptr);
    EXPECT_EQ(config.FindStep(TutorialType::Update, 1)->hintId, 0);
    // The second Update entry is dropped whole, not merged into the first, so its step 2 is gone
    // as well.
    EXPECT_EQ(config.FindStep(TutorialType::Update, 2), nullptr);
    EXPECT_EQ(config.FindStep(TutorialType::Spin, 1), nullptr);
}

TEST(TutorialContent, TheGateOpensAtLevelAndWaveInThatOrder) {
    // The hidden second Update entry has the lowest gate there is. Were it to replace the first,
    // the cases that expect true would fail.
    const auto settings = TutorialSettings::FromRecord(engine::data::Document::Parse(R"({"tutorialSettingsDatas": [
        {"isShow": true, "tutorialType": "Update", "level": 2, "wave": 3},
        {"isShow": false, "tutorialType": "Update", "level": 0, "wave": 0},
        {"isShow": false, "tutorialType": "TierUp", "level": 0, "wave": 0}]})",
                                                                                     kSettingsFile)
                                                          .Root());
    struct Case {
        TutorialType type;
        int level;
        int wave;
        bool offered;
    };
    // Wave matters only when the levels are equal. Against the gate (2, 3), (1, 9) fails on its
    // level, (2, 2) on its wave, and (3, 0) passes although 0 is below 3.
    const Case cases[] = {
        {TutorialType::Update, 1, 9, false},  // an earlier level, whatever its wave
        {TutorialType::Update, 2, 2, false},
        {TutorialType::Update, 2, 3, true},
        {TutorialType::Update, 3, 0, true},  // a later level opens at its first wave
        {TutorialType::TierUp, 50, 9, false},  // not shown at any level
        {TutorialType::NewCharacter, 50, 9, false},  // no entry at all
    };
    for (const auto& c : cases)
        EXPECT_EQ(settings.TryToShowTutorialBySettings(c.type, c.level, c.wave), c.offered)
            << static_cast<int>(c.type) << " L" << c.level << "W" << c.wave;
}

TEST(TutorialContent, AStepWithoutItsRowWarnsAndHasNoText) {
    TempDir dir;
    // The template a.json lies beside the config folder, not in it: references are resolved from
    // the folder above.
    const auto config = dir.Path() / "config";
    std::filesystem::create_directories(config);
    WriteFile(dir.Path() / "a.json", "{}");
    WriteFile(config / "tutorial_data_config.json", R"({"hintTemplatesData": [{"id": 0, "hintTemplate": "a.json"}],
        "tutorialDataByTypes": [{"tutorialType": "Spin", "tutorialData": [{"step": 1, "hintId": 0}, {"step": 2, "hintId": 0}]}]})");
    WriteFile(config / "tutorial_settings.json", R"({"tutorialSettingsDatas": []})");
    // Spin2 does have a row, but its text is empty, and that counts the same as having no row.
    const auto data = TutorialsTable("ID,Description\nSpin1,Roll\nSpin2,\n");
    const auto problems = game::ui::CheckTutorialContent(config, data.get());
    EXPECT_TRUE(problems.errors.empty());
    ASSERT_EQ(problems.warnings.size(), 1u);
    // Only the step's name is looked for, so the warning can be reworded freely.
    EXPECT_NE(problems.warnings[0].find("Spin2"), std::string::npos) << problems.warnings[0];
    EXPECT_EQ(game::ui::TutorialDescription(*data, TutorialType::Spin, 1), "Roll");
    // A step without text gives an empty string and does not throw, so a hint can still be shown.
    EXPECT_EQ(game::ui::TutorialDescription(*data, TutorialType::Spin, 2), "");
}

TEST(TutorialContent, AHintTemplateThatIsNoFileIsAnError) {
    TempDir dir;
    WriteFile(dir.Path() / "here.json", "{}");
    // One reference that exists, one that does not, and one that leads out of the folder.
    const auto record = engine::data::Document::Parse(R"({"hintTemplatesData": [
        {"id": 0, "hintTemplate": "here.json"}, {"id": 1, "hintTemplate": "gone.json"},
        {"id": 2, "hintTemplate": "../out.json"}], "tutorialDataByTypes": []})",
                                                      kDataFile);
    // Problems come back as a list in the order of the hints, so one bad reference does not hide
    // the next.
    const auto problems = game::ui::CheckTutorialHintTemplates(record.Root(), dir.Path());
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(std::string(problems[0].what()), kDataFile + ": /hintTemplatesData/1/hintTemplate: no template file gone.json");
    EXPECT_EQ(std::string(problems[1].what()).rfind(kDataFile + ": /hintTemplatesData/2/hintTemplate: ", 0), 0u)
        << problems[1].what();
}

// A missing settings file and a broken data file are both reported: failing on one does not end
// the check. The table may be null here.
TEST(TutorialContent, UnreadableFilesAreErrorsEachOnItsOwn) {
    TempDir dir;
    WriteFile(dir.Path() / "tutorial_data_config.json", "{ not json");
    const auto problems = game::ui::CheckTutorialContent(dir.Path(), nullptr);
    ASSERT_EQ(problems.errors.size(), 2u);
    // The settings error comes first. Messages name the file as "config/..." even though the
    // folder checked here has another name.
    EXPECT_EQ(std::string(problems.errors[0].what()).rfind(kSettingsFile + ": ", 0), 0u) << problems.errors[0].what();
    EXPECT_EQ(std::string(problems.errors[1].what()).rfind(kDataFile + ": ", 0), 0u) << problems.errors[1].what();
}

}  // namespace
