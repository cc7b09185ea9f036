/*
 * Writes real workbooks with libxlsxwriter into a temporary folder and checks the cells the socket
 * reads back. The parameterised case runs once for each way of storing strings and expects the
 * same cells from both. The other cases cover the name setters and the error for a workbook that
 * is absent or is not one.
 */
#include "game/balance/excel_data_socket.h"

#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include "game/balance/table_diagnostics.h"
#include "support/temp_dir.h"

namespace {

using namespace game::balance;

using Cells = std::vector<std::pair<std::string, std::vector<std::string>>>;

Cells Summary(const std::vector<StringParameter>& cells) {
    Cells out;
    for (const auto& c : cells) out.emplace_back(c.Value(), c.Tags());
    return out;
}

// Characters (header with an empty column name), Notes (not imported), Enemies.
void WriteWorkbook(const std::filesystem::path& path, bool inlineStrings) {
    lxw_workbook_options options{};
    // In constant_memory mode the library stores strings inline in the sheet instead of in the
    // shared table. It also writes a row out once a later one is begun, so the cells below must be
    // added row by row; within a row the order is free.
    options.constant_memory = inlineStrings ? LXW_TRUE : LXW_FALSE;
    lxw_workbook* book = workbook_new_opt(path.c_str(), &options);
    // A failed ASSERT leaves only this helper, which must return void for it; the calling test
    // goes on.
    ASSERT_NE(book, nullptr);
    lxw_worksheet* characters = workbook_add_worksheet(book, "Characters");
    worksheet_write_string(characters, 0, 0, "ID", nullptr);
    worksheet_write_string(characters, 0, 1, "Dmg_Base", nullptr);
    worksheet_write_string(characters, 0, 3, "HP_Base", nullptr);
    worksheet_write_string(characters, 1, 0, "Knight", nullptr);
    worksheet_write_number(characters, 1, 1, 10, nullptr);
    worksheet_write_string(characters, 1, 2, "unnamed", nullptr);
    worksheet_write_number(characters, 1, 3, 120.5, nullptr);
    worksheet_write_string(characters, 2, 0, "Mage", nullptr);
    worksheet_write_number(characters, 2, 3, 0.1, nullptr);
    worksheet_write_boolean(characters, 2, 1, 1, nullptr);
    lxw_worksheet* notes = workbook_add_worksheet(book, "Notes");
    worksheet_write_string(notes, 0, 0, "ID", nullptr);
    worksheet_write_string(notes, 1, 1, "ignored", nullptr);
    lxw_worksheet* enemies = workbook_add_worksheet(book, "Enemies");
    worksheet_write_string(enemies, 0, 0, "ID", nullptr);
    worksheet_write_string(enemies, 0, 1, "Dmg", nullptr);
    worksheet_write_string(enemies, 1, 0, "Slime", nullptr);
    worksheet_write_string(enemies, 1, 1, "1,5", nullptr);
    // Closing is what writes the file to disk and frees the book, so nothing can be read before
    // this.
    ASSERT_EQ(workbook_close(book), LXW_NO_ERROR);
}

class ExcelDataSocketStrings : public ::testing::TestWithParam<bool> {};

TEST_P(ExcelDataSocketStrings, ReadsTheImportedSheetsInWorkbookOrder) {
    test_support::TempDir dir;
    WriteWorkbook(dir / "Balance.xlsx", GetParam());
    // The import list's order does not matter; the workbook's does.
    ExcelDataSocket socket(dir.Path(), "Balance.xlsx", {"Enemies", "Characters"});
    // The tags run column, row key, sheet, and the key column gives no cells of its own. Numbers
    // come back as short text, the boolean as "True", and the text "1,5" keeps its comma.
    EXPECT_EQ(Summary(socket.GetDatas()), (Cells{{"10", {"Dmg_Base", "Knight", "Characters"}},
                                                 {"unnamed", {"", "Knight", "Characters"}},
                                                 {"120.5", {"HP_Base", "Knight", "Characters"}},
                                                 {"True", {"Dmg_Base", "Mage", "Characters"}},
                                                 {"0.1", {"HP_Base", "Mage", "Characters"}},
                                                 {"1,5", {"Dmg", "Slime", "Enemies"}}}));
}

INSTANTIATE_TEST_SUITE_P(ExcelDataSocket, ExcelDataSocketStrings, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "InlineStrings" : "SharedStrings"; });

TEST(ExcelDataSocket, NamesAreReadableAndWritable) {
    // Nothing is read in this case, so neither the folder nor the workbook has to exist.
    ExcelDataSocket socket("/data", "A.xlsx", {"S"});
    socket.SetExcelFileName("B.xlsx");
    socket.SetImportedTablesNames({"T", "U"});
    EXPECT_EQ(socket.ExcelFileName(), "B.xlsx");
    EXPECT_EQ(socket.ImportedTablesNames().size(), 2u);
}

TEST(ExcelDataSocket, AMissingOrBrokenWorkbookIsANamedError) {
    test_support::TempDir dir;
    ExcelDataSocket missing(dir.Path(), "Nope.xlsx", {"S"});
    EXPECT_THROW(missing.GetDatas(), TableError);

    // An xlsx file is a zip archive, so plain text under that name fails on opening, and the error
    // must name the file.
    test_support::WriteFile(dir / "Text.xlsx", "ID,HP\nKnight,10\n");
    ExcelDataSocket notZip(dir.Path(), "Text.xlsx", {"S"});
    try {
        notZip.GetDatas();
        FAIL() << "no error";
    } catch (const TableError& e) {
        EXPECT_NE(std::string(e.what()).find("Text.xlsx"), std::string::npos) << e.what();
    }
}

}  // namespace
