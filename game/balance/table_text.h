#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game::balance {

// One text of the balance tables (a cell's value, a row key, a column or a table name), kept once
// for the whole process and named by a number. A large table repeats its column and table names in
// every row, its row keys in every cell of the row and its small numbers everywhere: with a string
// of its own per cell and per tag, checking a 14 MB table took 1.2 GB. Equal texts have equal
// numbers, so a tag comparison is an integer comparison.
//
// Texts are never given back (tables are read once, at start-up or by the check, and their texts
// stay as long as the data service that holds them), and only the main thread reads tables.
class TableText {
public:
    TableText() = default;  // the empty text
    explicit TableText(std::string_view text);
    // The text if a table has it already; none otherwise (a query for a name no table has never
    // adds to the texts).
    static std::optional<TableText> Find(std::string_view text);

    const std::string& Get() const;
    std::uint32_t Id() const { return _id; }
    bool operator==(const TableText&) const = default;

    // How many different texts there are (for the check's memory figures).
    static std::size_t Count();

private:
    struct FromId {};
    TableText(std::uint32_t id, FromId) : _id(id) {}
    std::uint32_t _id = 0;
};

}  // namespace game::balance
