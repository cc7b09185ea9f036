/*
 * Checks how edits to the live configuration objects are stored, applied again, undone, exported
 * and checked. The fixture copies the shipped files into a temporary folder, reads them, and hands
 * the tuning both the live objects and the values they began with. Storing compares the two and
 * keeps just the differences as one text in the preferences, which the next start lays over the
 * files. Export writes the differences into the files instead, after which nothing is left to
 * store. The last test feeds that stored text in broken forms.
 */
#include "game/debug/debug_tuning.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/data/document.h"
#include "engine/log/log.h"
#include "game/slot_machine/slot_machine_content_check.h"
#include "support/temp_dir.h"

namespace game::debug {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// A copy of the shipped configuration and symbols, read as start-up reads it, with the tuning
// over the live objects.
class DebugTuningTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The symbols name their icons.
        for (const char* folder : {"config", "slot", "art/icons"}) {
            fs::create_directories(data / folder);
            // Works on a copy because Export rewrites the files, and the shipped ones must not
            // change under other tests.
            fs::copy(fs::path(REELBOUND_DATA_DIR) / folder, data / folder, fs::copy_options::recursive);
        }
        // The texts are kept as they were before any edit, so that the export can be compared byte
        // for byte.
        gameText = test_support::ReadFile(data / kGameConfigFile);
        slotText = test_support::ReadFile(data / slot_machine::kSlotMachineConfigFile);
        const auto game = GameRoot();
        battle = battle::BattleConfig::FromRecord(game["battleConfig"]);
        movement = battle::BattleMovementConfig::FromRecord(game["battleMovementConfig"]);
        slotMachine = slot_machine::ReadSlotMachineConfig(SlotRoot(), data.Path());
        // The same three objects go in twice: first as the live values that edits and Reset work
        // on, then as a copy of the shipped ones. This has to happen before the first edit, or the
        // edit would pass for a shipped value.
        tuning.emplace(TuningValues{battle, movement, slotMachine},
                       DebugTuning::Shipped{battle, movement, slotMachine}, preferences, data.Path());
    }
    // Loads the file anew on each call, so a call after an export sees what was written.
    engine::data::Field GameRoot() const {
        return engine::data::Document::Load(data / kGameConfigFile, std::string(kGameConfigFile)).Root();
    }
    engine::data::Field SlotRoot() const {
        return engine::data::Document::Load(data / slot_machine::kSlotMachineConfigFile,
                                            std::string(slot_machine::kSlotMachineConfigFile))
            .Root();
    }
    // The edits a designer makes in the panel.
    void Edit() {
        // Changes a number, one part of a vector, an integer and one cell of a matrix, so that the
        // different shapes of field are covered. The shipped values are 0.6, 6, 1 and 2.5.
        battle.comboDelay = 0.8f;
        movement.playerMoveDistance.z = 7;
        slotMachine.spinEnergyPrice = 2;
        slotMachine.comboMultiplierMatrix[1][1] = 3;
        // Editing the live objects changes nothing in the preferences until this call.
        tuning->Store();
    }

    test_support::TempDir data;
    std::string gameText, slotText;
    engine::storage::MemoryPreferences preferences;
    battle::BattleConfig battle;
    battle::BattleMovementConfig movement;
    slot_machine::SlotMachineConfig slotMachine;
    // Declared last, so it is destroyed before the objects and preferences it works on; optional
    // because its arguments exist only once SetUp has read the files.
    std::optional<DebugTuning> tuning;
};

TEST_F(DebugTuningTest, EditsAreStoredAsOneTextOfTheChangedFieldsAndLaidOverTheShippedFilesAtTheNextStart) {
    EXPECT_TRUE(tuning->Edits().Empty());
    Edit();
    // A field is stored whole: one changed component brings the full vector, and one changed cell
    // the full matrix. Untouched fields are left out, so they go on following the shipped files.
    EXPECT_EQ(preferences.GetString(kTuningKey),
              R"({"battleConfig":{"comboDelay":0.8},"battleMovementConfig":{"playerMoveDistance":[0.0,0.0,7.0]},)"
              R"("slotMachineConfig":{"spinEnergyPrice":2,"comboMultiplierMatrix":[[1.0,1.5,2.0],[1.5,3.0,4.0],[2.5,4.0,6.0]]}})");

    // The next start: the same text over the shipped files gives the edited values.
    const TuningEdits stored = TuningEdits::Load(preferences);
    // The file name selects which sections of the stored text are laid over this root.
    const auto game = stored.ApplyTo(kGameConfigFile, GameRoot());
    EXPECT_EQ(battle::BattleConfig::FromRecord(game["battleConfig"]).comboDelay, 0.8f);
    // A field without an edit must come through from the file unchanged.
    EXPECT_EQ(battle::BattleConfig::FromRecord(game["battleConfig"]).aiTeamTurnDelay, battle.aiTeamTurnDelay);
    EXPECT_EQ(battle::BattleMovementConfig::FromRecord(game["battleMovementConfig"]).playerMoveDistance.z, 7.0f);
    const auto tunedSlot =
        slot_machine::ReadSlotMachineConfig(stored.ApplyTo(slot_machine::kSlotMachineConfigFile, SlotRoot()), data.Path());
    EXPECT_EQ(tunedSlot.spinEnergyPrice, 2);
    EXPECT_EQ(tunedSlot.comboMultiplierMatrix[1][1], 3.0f);
    EXPECT_EQ(tunedSlot.spinMaxMultiplier, slotMachine.spinMaxMultiplier);

    // Undoing an edit by hand drops it from the text; undoing all of them drops the key.
    battle.comboDelay = tuning->ShippedValues().battle.comboDelay;
    // The text is worked out afresh from the differences on each store, so a value set back by
    // hand disappears without a separate undo.
    tuning->Store();
    EXPECT_EQ(preferences.GetString(kTuningKey).find("battleConfig\""), std::string::npos);
    movement = tuning->ShippedValues().movement;
    slotMachine.spinEnergyPrice = tuning->ShippedValues().slotMachine.spinEnergyPrice;
    slotMachine.comboMultiplierMatrix = tuning->ShippedValues().slotMachine.comboMultiplierMatrix;
    tuning->Store();
    // Once no difference is left the key itself goes, rather than staying behind with an empty
    // object.
    EXPECT_FALSE(preferences.HasKey(kTuningKey));
}

TEST_F(DebugTuningTest, ResetPutsTheShippedValuesBackInTheLiveObjectsAndDropsTheStoredText) {
    Edit();
    // Remembers where the rows lie. Code that holds a reference to a row would be left dangling if
    // Reset built a new matrix instead of writing into this one.
    const auto* matrixRow = slotMachine.comboMultiplierMatrix.data();
    tuning->Reset();
    // These are the numbers of the shipped files, written out; changing them there means changing
    // them here.
    EXPECT_EQ(battle.comboDelay, 0.6f);
    EXPECT_EQ(movement.playerMoveDistance.z, 6.0f);
    EXPECT_EQ(slotMachine.spinEnergyPrice, 1);
    EXPECT_EQ(slotMachine.comboMultiplierMatrix[1][1], 2.5f);
    EXPECT_EQ(slotMachine.comboMultiplierMatrix.data(), matrixRow) << "the live object is mended in place";
    EXPECT_FALSE(preferences.HasKey(kTuningKey));
    EXPECT_TRUE(tuning->Edits().Empty());
}

// The shipped files come back with the edited values in their places and every other byte as
// it was; read again, they give the edited values, which are then the shipped ones.
TEST_F(DebugTuningTest, ExportWritesTheEditedValuesIntoTheShippedFilesInTheirOwnLayout) {
    Edit();
    const auto written = tuning->Export();
    EXPECT_EQ(written, (std::vector<fs::path>{data / kGameConfigFile, data / slot_machine::kSlotMachineConfigFile}));

    // Returns the text with the first occurrence replaced, so the pattern must be unique or come
    // first in the file. A pattern that is not found fails the test instead of leaving the text
    // silently unchanged.
    auto replaced = [](std::string text, std::string_view from, std::string_view to) {
        const auto at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
        return text;
    };
    std::string game = replaced(gameText, "\"comboDelay\": 0.6", "\"comboDelay\": 0.8");
    // The line breaks and indentation are part of the pattern, since the array is laid out over
    // several lines and must stay that way.
    game = replaced(game, "      0,\n      6\n", "      0,\n      7\n");
    EXPECT_EQ(test_support::ReadFile(data / kGameConfigFile), game);
    std::string slot = replaced(slotText, "\"spinEnergyPrice\": 1,", "\"spinEnergyPrice\": 2,");
    // Just the edited cell changes. The new number keeps the form of the old one: 2.5 becomes 3.0,
    // while the whole number 6 above becomes 7, and the neighbouring 4 is not rewritten as 4.0.
    slot = replaced(slot, "[1.5, 2.5, 4]", "[1.5, 3.0, 4]");
    EXPECT_EQ(test_support::ReadFile(data / slot_machine::kSlotMachineConfigFile), slot);

    EXPECT_EQ(battle::BattleConfig::FromRecord(GameRoot()["battleConfig"]).comboDelay, 0.8f);
    EXPECT_EQ(slot_machine::ReadSlotMachineConfig(SlotRoot(), data.Path()).comboMultiplierMatrix[1][1], 3.0f);
    EXPECT_TRUE(tuning->Edits().Empty()) << "the exported values are the shipped ones now";
    EXPECT_FALSE(preferences.HasKey(kTuningKey));
    // The export made the edited values the new shipped ones, so a second run finds no difference
    // and touches no file.
    EXPECT_TRUE(tuning->Export().empty()) << "nothing left to write";
}

// The panel warns of edits the next start would set aside, as the readers at start-up see them.
TEST_F(DebugTuningTest, CheckSaysWhatTheNextStartWouldRefuse) {
    EXPECT_EQ(tuning->Check(), std::nullopt) << "no edits";
    Edit();
    EXPECT_EQ(tuning->Check(), std::nullopt) << "sound edits";
    // Not stored first: the check works on the live values, so the panel can warn as soon as an
    // edit is made.
    slotMachine.spinMaxMultiplier = 9;
    const auto beyondTheBlock = tuning->Check();
    ASSERT_TRUE(beyondTheBlock.has_value());
    EXPECT_NE(beyondTheBlock->find("DEBUG/TUNING over config/slot_machine_config.json: /spinMaxMultiplier"),
              std::string::npos)
        << *beyondTheBlock;
    // Put back so that the next message can come from the negative delay alone.
    slotMachine.spinMaxMultiplier = tuning->ShippedValues().slotMachine.spinMaxMultiplier;
    battle.aiDeathDelay = -1;
    const auto negative = tuning->Check();
    ASSERT_TRUE(negative.has_value());
    EXPECT_NE(negative->find("/battleConfig/aiDeathDelay: must not be negative"), std::string::npos) << *negative;
}

// Stored text that cannot be used is never applied: it is kept aside, and none is read.
TEST(TuningEdits, AStoredValueThatCannotBeUsedIsKeptAsUnreadableAndReadsAsNone) {
    struct Case {
        const char* name;
        engine::storage::PrefValue stored;
        // A part of the expected log message, enough to show that the place of the mistake is
        // named.
        const char* logged;
    };
    const Case cases[] = {
        {"no JSON", std::string("{\"battleConfig\": "), "DEBUG/TUNING"},
        {"not an object", std::string("[1, 2]"), "DEBUG/TUNING: "},
        {"an unknown section", std::string(R"({"shopConfig": {"price": 1}})"), "/shopConfig: unknown field"},
        {"an unknown field", std::string(R"({"battleConfig": {"comboDelai": 1}})"),
         "/battleConfig/comboDelai: unknown field"},
        {"a field the panel does not tune", std::string(R"({"slotMachineConfig": {"rowsCount": 5}})"),
         "/slotMachineConfig/rowsCount: unknown field"},
        {"a section that is no object", std::string(R"({"battleConfig": 3})"), "/battleConfig"},
        {"a number, not a text", std::int64_t{42}, "expected a TEXT, found the INTEGER 42"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh preferences for each case, so that text set aside by an earlier one cannot satisfy
        // the check at the end.
        engine::storage::MemoryPreferences preferences;
        // Writes the value with the setter of its own type. The integer case needs this, because
        // it is about a stored value of the wrong type and not about wrong text.
        std::visit([&](const auto& v) {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) preferences.SetString(kTuningKey, v);
            else if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::int64_t>) preferences.SetInt(kTuningKey, v);
        }, c.stored);
        // Has to exist before the load, as it is the load that logs.
        engine::log::Capture logged;
        EXPECT_TRUE(TuningEdits::Load(preferences).Empty());
        EXPECT_TRUE(logged.Contains(c.logged)) << c.logged;
        // The value set aside keeps its type and content, so the number 42 comes back as a number
        // and broken text exactly as it was stored.
        EXPECT_EQ(preferences.GetValue("DEBUG/TUNING.unreadable"), c.stored);
    }
}

}  // namespace
}  // namespace game::debug
