/*
 * Runs the table check on whole folders and looks at both its result and its written report. The
 * shipped tables must pass without even a warning, while the broken, altered and missing folders
 * must fail with lines that name the place of the problem. Reports go to a string stream, which is
 * also printed when an expectation fails.
 */
#include "game/balance/check_tables.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/log/log.h"
#include "support/temp_dir.h"
#include "unusable_tables.h"

namespace {

using game::balance::RunCheckTables;

const std::filesystem::path kFixtures = std::filesystem::path(REELBOUND_TEST_DATA_DIR) / "tables";

TEST(CheckTables, TheShippedTablesPass) {
    std::ostringstream out;
    EXPECT_TRUE(RunCheckTables(std::filesystem::path(REELBOUND_DATA_DIR) / "tables", out)) << out.str();
    // The summary is checked as well as the result, so a mere warning in the shipped tables fails
    // the test.
    EXPECT_NE(out.str().find("0 error(s), 0 warning(s)"), std::string::npos) << out.str();
}

// One run lists every problem of the folder, each with its table, row and column.
TEST(CheckTables, ABrokenFolderListsEveryProblemAndFails) {
    std::ostringstream out;
    engine::log::Capture log;
    EXPECT_FALSE(RunCheckTables(kFixtures / "broken", out));
    const std::string report = out.str();
    // Each text is searched for anywhere in the report, so neither the order of the lines nor the
    // rest of a line is fixed here. Warnings are listed beside errors.
    for (const char* line : {
             "error: Table \"Characters\", row \"Mage\" (line 3), column \"Dmg_pLvl\", text \"abc\"",
             "warning: Table \"Characters\", row \"Hero\" (line 4), column \"ID\"",
             "error: Table \"Enemies\", row \"Brute\" (line 3), column \"HP\"",
             "warning: Table \"Enemy_Teams_Bosses\", row \"T2\" (line 3)",
             "error: Table \"Enemy_Teams_Bosses\", row \"Boss1\" (line 2), column \"Enemy_ID\"",
             "error: Table \"Difficulty\", row \"1\" (line 3), column \"Enemy_Team_ID\"",
             "error: Error in CSV table. Table name: Difficulty, row \"2\" (line 4)",
             "error: Table \"Cost_LelUp\", row \"3\" (line 4), column \"Level_Cost\", text \"1.5\"",
         })
        EXPECT_NE(report.find(line), std::string::npos) << line << "\n--- report:\n" << report;
}

// Tables the game cannot use, each a small change to the shipped folder: the check fails with the
// error a designer can act on.
TEST(CheckTables, TablesTheGameCannotUseAreErrors) {
    for (const auto& c : test_balance::UnusableTableCases()) {
        // A new folder for each case keeps one case's change from leaking into the next.
        test_support::TempDir folder;
        test_balance::WriteShippedTablesWith(folder.Path(), c);
        std::ostringstream out;
        EXPECT_FALSE(RunCheckTables(folder.Path(), out)) << c.name << "\n" << out.str();
        // The prefix is part of the search, so the same text reported as a warning does not count.
        EXPECT_NE(out.str().find("error: " + c.error), std::string::npos) << c.name << "\n" << out.str();
    }
}

TEST(CheckTables, AMissingFolderIsAnError) {
    std::ostringstream out;
    EXPECT_FALSE(RunCheckTables(kFixtures / "no-such-folder", out));
    // The report has to name a table that could not be read, not just fail.
    EXPECT_NE(out.str().find("Characters"), std::string::npos);
}

}  // namespace
