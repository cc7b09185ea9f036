#pragma once
#include <filesystem>
#include <ostream>

namespace game::balance {

// The designer's check of a folder of balance tables: loads them exactly as the game does (the
// files named by the table socket asset, looked up by file name in `dir`, then the four balance
// configurations), and prints every error and warning with its table, row and column. True when
// no error was found (warnings alone pass).
bool RunCheckTables(const std::filesystem::path& dir, std::ostream& out,
                   const std::filesystem::path& dataRoot = REELBOUND_DATA_DIR);

}  // namespace game::balance
