/*
 * Reads typed values out of tagged table cells and reports what is missing or malformed. A caller
 * first asks Keys for the row keys of a table, then passes each key cell back to fetch that row's
 * columns. Numbers go through Required, which finds the cell, and Number, which converts it.
 * Errors go to the shared diagnostics: these either throw, or record the problem and let the
 * reader return 0 so that reading continues.
 */
#include "game/balance/table_reader.h"

#include <algorithm>
#include <unordered_map>

#include "game/balance/convert.h"

namespace game::balance {

// Returns the key cells of a table, repeated ones included. An empty result without an error means
// that the table has no values at all; the caller decides whether that is acceptable, for example
// with RequireRows.
std::vector<const StringParameter*> TableReader::Keys(std::string_view table, std::string_view keyColumn) const {
    auto keys = _data.GetParametersWithTags({table, keyColumn});
    if (keys.empty()) {
        // Rows without a single key: the key column is misspelt, or the file is not split at our
        // separator. Every row of the table would be dropped without a word.
        std::vector<std::string> columns;
        for (const auto* cell : _data.GetParametersWithTag(table)) {
            const CellOrigin origin = cell->Origin();
            // A tag may also be a row key or a column name, so cells of other tables can match
            // this text; only the real table's columns belong in the message.
            if (origin.table != table) continue;
            if (std::find(columns.begin(), columns.end(), origin.column) == columns.end())
                columns.emplace_back(origin.column);
        }
        if (!columns.empty()) {
            std::string list;
            for (const auto& c : columns) list += (list.empty() ? "\"" : ", \"") + c + "\"";
            _diagnostics.Error(TableIssue::About(std::string(table), "the key column is missing or empty in every row; the "
                                                                     "columns with values are " + list)
                                   .AtColumn(std::string(keyColumn)));
        }
    }
    // The map holds views of the key texts, which must stay in place while the loop runs.
    std::unordered_map<std::string_view, const StringParameter*> seen;
    for (const auto* key : keys) {
        auto [it, fresh] = seen.emplace(key->Value(), key);
        if (fresh) continue;
        _diagnostics.Warning(TableIssue::About(std::string(table), "the row key is repeated; lookups use the row at line " +
                                                                       std::to_string(it->second->Origin().line))
                                 .AtRow(key->Value(), key->Origin().line)
                                 .AtColumn(std::string(keyColumn)));
    }
    return keys;
}

// Finds a cell by row key and column alone, so that pair has to be unique across tables. Row key
// "1" can occur in both cost tables because their price columns have different names.
const StringParameter* TableReader::Required(const StringParameter& key, std::string_view column) const {
    if (const auto* cell = _data.GetParameterWithTags({key.Value(), column})) return cell;
    const std::string table(key.Origin().table);
    // A second lookup, by table and column, tells one missing cell from a column without any
    // value, so that the message points at the right mistake.
    const bool columnExists = _data.GetParameterWithTags({std::string_view(table), column}) != nullptr;
    _diagnostics.Error(TableIssue::About(table, columnExists ? "the number is missing" : "the column is missing or empty")
                           .AtRow(key.Value(), key.Origin().line)
                           .AtColumn(std::string(column)));
    return nullptr;
}

// Returns double for all kinds because it holds every float and 32-bit integer exactly, so the
// callers' casts back lose nothing. The row key is passed separately because the cell itself
// carries only its own text.
double TableReader::Number(const StringParameter& cell, const std::string& rowKey, Kind kind) const {
    try {
        switch (kind) {
            case Kind::Single: return Convert::ToSingle(cell.Value());
            // Parsed in double precision and then narrowed, so the result has single precision
            // like the other stats.
            case Kind::Double: return static_cast<float>(Convert::ToDouble(cell.Value()));
            case Kind::Int: return Convert::ToInt(cell.Value());
        }
    } catch (const ConvertError&) {
        _diagnostics.Error(TableIssue::About(std::string(cell.Origin().table), kind == Kind::Int ? "not a whole number in range"
                                                                                   : "not a finite number in range")
                               .AtRow(rowKey, cell.Origin().line)
                               .AtColumn(std::string(cell.Origin().column))
                               .WithText(cell.Value()));
    }
    // Reached after a conversion error only when the diagnostics collect; otherwise Error has
    // already thrown.
    return 0;
}

float TableReader::Single(const StringParameter& key, std::string_view column) const {
    const auto* cell = Required(key, column);
    return cell ? static_cast<float>(Number(*cell, key.Value(), Kind::Single)) : 0.0f;
}

float TableReader::DoubleAsSingle(const StringParameter& key, std::string_view column) const {
    const auto* cell = Required(key, column);
    return cell ? static_cast<float>(Number(*cell, key.Value(), Kind::Double)) : 0.0f;
}

std::int32_t TableReader::Int(const StringParameter& key, std::string_view column) const {
    const auto* cell = Required(key, column);
    return cell ? static_cast<std::int32_t>(Number(*cell, key.Value(), Kind::Int)) : 0;
}

std::int32_t TableReader::KeyInt(const StringParameter& key) const {
    // The key cell serves as both the value to convert and the row name in a possible error.
    return static_cast<std::int32_t>(Number(key, key.Value(), Kind::Int));
}

// Absent text is a valid answer and is not reported, unlike an absent number.
std::optional<std::string> TableReader::Text(const StringParameter& key, std::string_view column) const {
    if (const auto* cell = _data.GetParameterWithTags({key.Value(), column})) return cell->Value();
    return std::nullopt;
}

std::vector<std::string> TableReader::Texts(const StringParameter& key, std::string_view column) const {
    std::vector<std::string> texts;
    const auto cells = _data.GetParametersWithTags({key.Value(), column});
    if (cells.empty()) return texts;
    // Only the first matching row's cells: a repeated row key must not merge two rows into one.
    const CellOrigin first = cells.front()->Origin();
    for (const auto* cell : cells)
        if (cell->Origin().line == first.line && cell->Origin().table == first.table) texts.push_back(cell->Value());
    return texts;
}

void TableReader::RequireRows(bool hasRecords, std::string_view table, std::string_view what) const {
    if (hasRecords) return;
    _diagnostics.Error(TableIssue::About(std::string(table), "the table has no rows, and the configuration lists no " +
                                                                 std::string(what) + " either"));
}

// Looks the value up by its name alone; the table name serves only the message for a missing
// value.
std::int32_t TableReader::GlobalInt(std::string_view name, std::string_view table) const {
    const auto* cell = _data.GetParameterWithTag(name);
    if (!cell) {
        _diagnostics.Error(TableIssue::About(std::string(table), "the value is missing").AtColumn(std::string(name)));
        return 0;
    }
    // The empty row key makes the error text leave out the row part.
    return static_cast<std::int32_t>(Number(*cell, std::string(), Kind::Int));
}

}  // namespace game::balance
