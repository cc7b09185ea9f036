#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/balance/base_data_service.h"
#include "game/balance/table_diagnostics.h"

namespace game::balance {

// The balance configurations' view of the tables: row keys of a table, then cells by (row key,
// column), the first match in list order. Every broken cell is reported with its table, row, line
// and column; when diagnostics collect instead of stopping, a broken number reads as 0.
class TableReader {
public:
    TableReader(const BaseDataService& data, TableDiagnostics& diagnostics) : _data(data), _diagnostics(diagnostics) {}

    // The key column's cells of a table, in table order. A repeated key is a warning: its later rows
    // are listed but every lookup answers from the first. A table with values but no key cell (the
    // key column misspelt, or another separator) is an error.
    std::vector<const StringParameter*> Keys(std::string_view table, std::string_view keyColumn) const;

    // Required numbers of a row.
    float Single(const StringParameter& key, std::string_view column) const;
    // Parsed in double precision and narrowed, as the tables' double columns are.
    float DoubleAsSingle(const StringParameter& key, std::string_view column) const;
    std::int32_t Int(const StringParameter& key, std::string_view column) const;
    // The key cell's own text as an integer ("Level", "Card_Level").
    std::int32_t KeyInt(const StringParameter& key) const;

    // Optional text: absent when the row has no such cell.
    std::optional<std::string> Text(const StringParameter& key, std::string_view column) const;
    // Every cell of a repeated column, in column order, from the first row that has one.
    std::vector<std::string> Texts(const StringParameter& key, std::string_view column) const;

    // A single value found by its name alone, the first cell carrying it as a tag; `table` is where
    // it is expected, for the message when it is missing.
    std::int32_t GlobalInt(std::string_view name, std::string_view table) const;

    // An error when a configuration ended with no record although the game needs some: the table
    // had no rows and the configuration asset lists none either.
    void RequireRows(bool hasRecords, std::string_view table, std::string_view what) const;

    TableDiagnostics& Diagnostics() const { return _diagnostics; }
    const BaseDataService& Data() const { return _data; }

private:
    enum class Kind { Single, Double, Int };
    const StringParameter* Required(const StringParameter& key, std::string_view column) const;
    double Number(const StringParameter& cell, const std::string& rowKey, Kind kind) const;

    const BaseDataService& _data;
    TableDiagnostics& _diagnostics;
};

}  // namespace game::balance
