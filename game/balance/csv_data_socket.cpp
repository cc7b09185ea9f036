/*
 * Turns delimited text files into tagged cell parameters. GetDatas walks the files in order and
 * ParseFile appends each one's cells to a shared result, row by row. Within a file, SplitLines
 * yields numbered lines and SplitCells cuts them into views of the file's text, which TableText
 * and StringParameter then take over. GetDatasAsync does the same work and calls back before it
 * returns.
 */
#include "game/balance/csv_data_socket.h"

#include <string_view>

#include <fmt/format.h>

namespace game::balance {

namespace {

struct Line {
    std::string_view text;
    std::size_t number;  // 1-based, counting CRLF, LF and CR each as one line end
};

// Blank lines vanish; lines are not trimmed.
std::vector<Line> SplitLines(std::string_view text) {
    std::vector<Line> lines;
    std::size_t number = 1;
    std::size_t start = 0;
    // The loop runs one step past the text so that a last line without a line end is also added.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\n' && text[i] != '\r') continue;
        if (i > start) lines.push_back({text.substr(start, i - start), number});
        if (i < text.size()) {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            ++number;
        }
        start = i + 1;
    }
    return lines;
}

// Empty cells stay, so column positions hold.
void SplitCells(std::string_view line, std::string_view separators, std::vector<std::string_view>& cells) {
    cells.clear();
    // With no separator the whole line is a single cell.
    if (separators.empty()) {
        cells.push_back(line);
        return;
    }
    // At least one cell always results, and a separator at the end adds an empty one: "a,,b,"
    // gives "a", "", "b", "".
    std::size_t start = 0;
    while (true) {
        auto pos = line.find_first_of(separators, start);
        if (pos == std::string_view::npos) {
            cells.push_back(line.substr(start));
            return;
        }
        cells.push_back(line.substr(start, pos - start));
        start = pos + 1;
    }
}

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

}  // namespace

CSVDataSocket::CSVDataSocket(std::vector<TextAsset> csvFileTextAssets, std::string separatorSymbol,
                             std::string ignorSymbol, TableDiagnostics* diagnostics)
    : CSVDataSocket(std::make_shared<const std::vector<TextAsset>>(std::move(csvFileTextAssets)),
                    std::move(separatorSymbol), std::move(ignorSymbol), diagnostics) {}

CSVDataSocket::CSVDataSocket(std::shared_ptr<const std::vector<TextAsset>> csvFileTextAssets,
                             std::string separatorSymbol, std::string ignorSymbol, TableDiagnostics* diagnostics)
    : _csvFileTextAssets(std::move(csvFileTextAssets)),
      _separatorSymbol(std::move(separatorSymbol)),
      _ignorSymbol(std::move(ignorSymbol)),
      _diagnostics(diagnostics) {}

bool CSVDataSocket::Ignored(std::string_view tag) const {
    // The symbol counts anywhere in the text, not just at its start. The empty test is needed
    // because find reports an empty string as found at position 0.
    return !_ignorSymbol.empty() && tag.find(_ignorSymbol) != std::string_view::npos;
}

std::vector<StringParameter> CSVDataSocket::GetDatas() {
    TableDiagnostics stop(TableDiagnostics::Mode::Stop);
    // A given diagnostics object may only collect, so ParseFile has to carry on sensibly after
    // each Error call.
    TableDiagnostics& diagnostics = _diagnostics ? *_diagnostics : stop;
    std::vector<StringParameter> result;
    for (const auto& file : *_csvFileTextAssets) ParseFile(file, diagnostics, result);
    return result;
}

void CSVDataSocket::GetDatasAsync(Callback callback) {
    auto cells = GetDatas();
    if (callback) callback(std::move(cells));
}

void CSVDataSocket::ParseFile(const TextAsset& file, TableDiagnostics& diagnostics,
                              std::vector<StringParameter>& out) const {
    std::string_view text = file.text;
    // Spreadsheet programs often save UTF-8 with a byte-order mark, which would otherwise become
    // part of the first column's name.
    if (text.substr(0, kUtf8Bom.size()) == kUtf8Bom) text.remove_prefix(kUtf8Bom.size());

    const auto lines = SplitLines(text);
    if (lines.empty()) {
        diagnostics.Error(TableIssue::About(file.name, "the file has no header row").AsCsvFormat());
        return;
    }
    std::vector<std::string_view> header;
    // The header is the first line that is not blank, whatever its number in the file.
    SplitCells(lines[0].text, _separatorSymbol, header);
    const TableText table(file.name);
    // Column texts are looked up once here and reused for every row.
    std::vector<TableText> columns;
    std::vector<bool> columnIsTag;
    for (std::string_view column : header) {
        columns.emplace_back(column);
        columnIsTag.push_back(!column.empty() && !Ignored(column));
    }

    // Room for exactly the cells that will come, so a large table is never held one and a half times.
    std::vector<std::string_view> cells;
    std::size_t count = 0;
    for (std::size_t k = 1; k < lines.size(); ++k) {
        SplitCells(lines[k].text, _separatorSymbol, cells);
        // Counts the same cells that are stored below: not empty, and within the header's columns.
        for (std::size_t b = 0; b < cells.size() && b < header.size(); ++b) count += cells[b].empty() ? 0 : 1;
    }
    out.reserve(out.size() + count);

    for (std::size_t k = 1; k < lines.size(); ++k) {
        SplitCells(lines[k].text, _separatorSymbol, cells);
        // SplitCells never returns an empty list, so the first cell exists. It may be an empty
        // text, and then the row's cells carry no row key.
        const std::string_view rowKey = cells[0];
        const bool rowKeyIsTag = !rowKey.empty() && !Ignored(rowKey);
        const TableText rowKeyText = rowKeyIsTag ? TableText(rowKey) : TableText();
        for (std::size_t b = 0; b < cells.size(); ++b) {
            if (cells[b].empty()) continue;
            // Without a header name there is no column to tag, so the cell is reported and
            // dropped, while the rest of the row is still read. Empty cells past the header were
            // already skipped and raise no error.
            if (b >= header.size()) {
                diagnostics.Error(TableIssue::About(file.name, fmt::format("the cell is beyond the header's {} columns",
                                                                           header.size()))
                                      .AtRow(std::string(rowKey), lines[k].number)
                                      .AtColumn(fmt::format("#{}", b + 1))
                                      .WithText(std::string(cells[b]))
                                      .AsCsvFormat());
                continue;
            }
            // The first cell passes through here too, so a row key is also a value, tagged with
            // itself. An ignored row or column loses only its tag: under the symbol "#", a cell in
            // column "#note" is still stored, with its row key and table.
            TagList tags;
            if (rowKeyIsTag) tags.push_back(rowKeyText);
            if (columnIsTag[b]) tags.push_back(columns[b]);
            tags.push_back(table);
            StringParameter p(std::string(cells[b]), std::move(tags));
            // The origin keeps the column name even when it was left out of the tags.
            p.SetOrigin(table, columns[b], lines[k].number);
            out.push_back(std::move(p));
        }
    }
}

}  // namespace game::balance
