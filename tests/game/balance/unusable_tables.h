#pragma once
// Tables the game cannot use, each one change to a copy of the shipped tables, with the error the
// check (and start-up, with the same text) reports for it.
#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace test_balance {

struct UnusableTable {
    const char* name;
    const char* table;  // the file changed, without ".csv"
    std::string (*change)(std::string text);
    std::string error;  // the text, as Describe() gives it
};

inline std::string ReplaceFirst(std::string text, const std::string& from, const std::string& to) {
    if (auto at = text.find(from); at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

inline std::vector<UnusableTable> UnusableTableCases() {
    return {
        {"MisspeltKeyColumn", "Difficulty", [](std::string t) { return ReplaceFirst(t, "Level,", "Lvl,"); },
         "Table \"Difficulty\", column \"Level\": the key column is missing or empty in every row; the columns with "
         "values are \"Lvl\""},
        {"SemicolonSeparated", "Enemies",
         [](std::string t) {
             for (char& c : t)
                 if (c == ',') c = ';';
             return t;
         },
         "Table \"Enemies\", column \"ID\": the key column is missing or empty in every row; the columns with values "
         "are \"ID;Dmg;HP\""},
        {"HeaderOnly", "Enemies", [](std::string t) { return t.substr(0, t.find('\n') + 1); },
         "Table \"Enemies\": the table has no rows, and the configuration lists no enemies either"},
        {"UnknownTeam", "Difficulty", [](std::string t) { return ReplaceFirst(t, ",R02,", ",R99,"); },
         "Table \"Difficulty\", row \"0\" (line 2), column \"Enemy_Team_ID\": no enemy team has the id \"R99\""},
    };
}

// The shipped tables in `folder`, with the case's change made to its table.
inline void WriteShippedTablesWith(const std::filesystem::path& folder, const UnusableTable& c) {
    const std::filesystem::path shipped = std::filesystem::path(REELBOUND_DATA_DIR) / "tables";
    for (const auto& entry : std::filesystem::directory_iterator(shipped)) {
        std::string text = test_support::ReadFile(entry.path());
        if (entry.path().stem() == c.table) text = c.change(std::move(text));
        test_support::WriteFile(folder / entry.path().filename(), text);
    }
}

}  // namespace test_balance
