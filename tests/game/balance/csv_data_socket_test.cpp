/*
 * Feeds small CSV texts to the socket from memory and checks the cells that come back, each a
 * value with an ordered list of tags. Most cases go through Parse, which builds a socket for one
 * table and reads it at once, and many then use Summary to reduce the cells to comparable pairs.
 * The expected lists fix the tag order (row key, column, table), what the ignore symbol removes,
 * how lines are counted and how errors are reported. The remaining cases build sockets directly,
 * to pass diagnostics, several tables or a callback.
 */
#include "game/balance/csv_data_socket.h"

#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "game/balance/base_data_service.h"

namespace {

using namespace game::balance;

std::vector<StringParameter> Parse(std::string text, std::string separator = ",", std::string ignore = "#",
                                   std::string name = "Table") {
    // The socket is gone once this returns, so the cells and their origins must be usable without
    // it.
    CSVDataSocket socket({TextAsset{std::move(name), std::move(text)}}, std::move(separator), std::move(ignore));
    return socket.GetDatas();
}

using Cells = std::vector<std::pair<std::string, std::vector<std::string>>>;

Cells Summary(const std::vector<StringParameter>& cells) {
    Cells out;
    // Origins are left out, so texts whose rows sit on different lines can still compare equal.
    for (const auto& c : cells) out.emplace_back(c.Value(), c.Tags());
    return out;
}

TEST(CSVDataSocket, TheKnightFixture) {
    // The row has four fields but gives three cells: the empty HP_Base field produces none, while
    // the row key is a cell of its own.
    const auto cells = Parse("ID;Dmg_Base;HP_Base;Armor\nKnight;10;;5\n", ";", "#", "Characters");
    EXPECT_EQ(Summary(cells), (Cells{{"Knight", {"Knight", "ID", "Characters"}},
                                     {"10", {"Knight", "Dmg_Base", "Characters"}},
                                     {"5", {"Knight", "Armor", "Characters"}}}));
}

TEST(CSVDataSocket, LineEndsAndAByteOrderMarkGiveTheSameCells) {
    const std::string lf = "ID,HP\nKnight,10\n\nMage,7\n";
    const auto expected = Summary(Parse(lf));
    // Two rows of two columns make 4; the blank line adds nothing. Checked first, because an empty
    // expected list would match equally empty results.
    ASSERT_EQ(expected.size(), 4u);
    for (const std::string& text : {std::string("ID,HP\r\nKnight,10\r\n\r\nMage,7\r\n"), std::string("ID,HP\rKnight,10\r\rMage,7"),
                                   std::string("\xEF\xBB\xBFID,HP\nKnight,10\nMage,7\n"),
                                   std::string("\xEF\xBB\xBFID,HP\r\nKnight,10\r\nMage,7")}) {
        EXPECT_EQ(Summary(Parse(text)), expected) << text;
    }
}

TEST(CSVDataSocket, OriginsCountPhysicalLines) {
    const auto cells = Parse("ID,HP\r\n\r\nKnight,10\r\nMage,7");
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_EQ(cells[0].Origin().line, 3u);
    EXPECT_EQ(cells[3].Origin().line, 4u);
    EXPECT_EQ(cells[3].Origin().column, "HP");
    EXPECT_EQ(cells[3].Origin().table, "Table");
}

TEST(CSVDataSocket, AnIgnoredColumnKeepsOnlyTheRowKeyAndTable) {
    const auto cells = Parse("ID,#Notes,HP\nKnight,tanky,10\n");
    EXPECT_EQ(Summary(cells), (Cells{{"Knight", {"Knight", "ID", "Table"}},
                                     {"tanky", {"Knight", "Table"}},
                                     {"10", {"Knight", "HP", "Table"}}}));
}

TEST(CSVDataSocket, AnIgnoredRowKeyIsLeftOutOfItsCellsTags) {
    const auto cells = Parse("ID,HP\n#Old,3\n");
    EXPECT_EQ(Summary(cells), (Cells{{"#Old", {"ID", "Table"}}, {"3", {"HP", "Table"}}}));
}

TEST(CSVDataSocket, AnEmptyIgnoreSymbolIgnoresNothing) {
    const auto cells = Parse("ID,HP\nKnight,10\n", ",", "");
    EXPECT_EQ(Summary(cells),
              (Cells{{"Knight", {"Knight", "ID", "Table"}}, {"10", {"Knight", "HP", "Table"}}}));
}

TEST(CSVDataSocket, EveryCharacterOfTheSeparatorSeparatesAndBlanksAreText) {
    // The separator is a set of characters, so the header may split at ";" and then at ",". The
    // single space is a value and not an empty field.
    const auto cells = Parse("ID;HP,Dmg\nKnight; ,3\n", ";,");
    EXPECT_EQ(Summary(cells), (Cells{{"Knight", {"Knight", "ID", "Table"}},
                                     {" ", {"Knight", "HP", "Table"}},
                                     {"3", {"Knight", "Dmg", "Table"}}}));
}

TEST(CSVDataSocket, ACellBeyondTheHeaderFailsTheLoadWithItsPlace) {
    engine::log::Capture log;
    try {
        // Mage's row has four fields under two columns. The third is empty and passes, so the
        // error has to name the fourth, "12".
        Parse("ID,HP\nKnight,10\nMage,7,,12\n", ",", "#", "Characters");
        FAIL() << "no error";
    } catch (const TableError& e) {
        const std::string message = e.what();
        EXPECT_EQ(message.rfind("Error in CSV table. Table name: Characters", 0), 0u) << message;
        EXPECT_NE(message.find("row \"Mage\" (line 3)"), std::string::npos) << message;
        EXPECT_NE(message.find("\"12\""), std::string::npos) << message;
    }
    EXPECT_EQ(log.Count(engine::log::Level::Error), 1u);
    EXPECT_TRUE(log.Contains(engine::log::Level::Error, "Error in CSV table. Table name: Characters"));
}

TEST(CSVDataSocket, EmptyCellsBeyondTheHeaderAreFine) {
    EXPECT_EQ(Parse("ID,HP\nKnight,10,,,\n").size(), 2u);
}

TEST(CSVDataSocket, AFileWithoutAHeaderIsAnError) {
    engine::log::Capture log;
    EXPECT_THROW(Parse("\n\r\n"), TableError);
}

TEST(CSVDataSocket, CollectingDiagnosticsKeepEveryMalformedCellAndGoOn) {
    TableDiagnostics diagnostics(TableDiagnostics::Mode::Collect);
    CSVDataSocket socket({TextAsset{"T", "ID,HP\nA,1,x\nB,2,y\n"}}, ",", "#", &diagnostics);
    // With collecting diagnostics the extra "x" and "y" are dropped and counted, and both rows
    // keep their two regular cells.
    EXPECT_EQ(socket.GetDatas().size(), 4u);
    EXPECT_EQ(diagnostics.ErrorCount(), 2u);
}

TEST(CSVDataSocket, TheFirstTableInTheSocketListWins) {
    std::vector<DataSocketPtr<std::string>> sockets{
        std::make_shared<CSVDataSocket>(std::vector<TextAsset>{{"Cost_LelUp", "Card_Level,Level_Cost\n1,100\n"},
                                                               {"Other", "Card_Level,Level_Cost\n1,999\n"}},
                                        ",", "#"),
        std::make_shared<CSVDataSocket>(std::vector<TextAsset>{{"Third", "Key,Level_Cost\n1,555\n"}}, ",", "#")};
    BaseDataService data(std::move(sockets));
    // Three cells carry both tags: 100, 999 and 555. The first table of the first socket supplies
    // the answer.
    const auto* cell = data.GetParameterWithTags({"1", "Level_Cost"});
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->Value(), "100");
    EXPECT_EQ(data.GetParametersWithTags({"1", "Level_Cost"}).size(), 3u);
}

TEST(CSVDataSocket, AsyncDeliversTheSameCells) {
    CSVDataSocket socket({TextAsset{"T", "ID,HP\nA,1\n"}}, ",", "#");
    std::optional<std::vector<StringParameter>> got;
    socket.GetDatasAsync([&](auto cells) { got = std::move(cells); });
    // Checked straight after the call, so the callback has to run before GetDatasAsync returns.
    ASSERT_TRUE(got);
    EXPECT_EQ(got->size(), 2u);
}

}  // namespace
