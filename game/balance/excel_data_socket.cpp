/*
 * Turns the chosen sheets of an .xlsx workbook into a flat list of text cells, each tagged with
 * its column header, row key and sheet name. GetDatas loads the whole file into memory, reads the
 * shared strings and the relationships, then follows each wanted sheet to its XML part, from which
 * ReadSheet makes a sparse grid of texts. Row 0 of the grid supplies the headers and column 0 the
 * row keys. A file or part that cannot be read ends in a TableError.
 */
#include "game/balance/excel_data_socket.h"

#include <zip.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <pugixml.hpp>

#include "game/balance/table_diagnostics.h"

namespace game::balance {

namespace {

// A .xlsx file is a zip archive of XML parts: the workbook lists the sheets and, through its
// relationships, the part of each; cell texts are inline or indices into the shared strings.

struct ArchiveCloser {
    // The archive is only read, so it is discarded rather than closed with zip_close, which would
    // write back changes.
    void operator()(zip_t* z) const { zip_discard(z); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;
struct EntryCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

class WorkbookReader {
public:
    WorkbookReader(std::string bytes, std::string fileName) : _bytes(std::move(bytes)), _fileName(std::move(fileName)) {
        zip_error_t error;
        zip_error_init(&error);
        // The 0 tells libzip not to free the buffer: _bytes keeps owning it and must outlive the
        // archive.
        zip_source_t* source = zip_source_buffer_create(_bytes.data(), _bytes.size(), 0, &error);
        if (!source) Fail("cannot read the workbook: " + std::string(zip_error_strerror(&error)));
        zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
        if (!archive) {
            // A failed open leaves the source with the caller, while a successful one hands it to
            // the archive. The reason is copied out before zip_error_fini, since its text belongs
            // to the error object.
            zip_source_free(source);
            const std::string reason = zip_error_strerror(&error);
            zip_error_fini(&error);
            Fail("not a workbook (" + reason + ")");
        }
        zip_error_fini(&error);
        _archive.reset(archive);
    }

    bool Has(const std::string& name) const { return zip_name_locate(_archive.get(), name.c_str(), 0) >= 0; }

    pugi::xml_document Xml(const std::string& name) const {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat(_archive.get(), name.c_str(), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
            Fail("the workbook has no part " + name);
        std::unique_ptr<zip_file_t, EntryCloser> file(zip_fopen(_archive.get(), name.c_str(), 0));
        if (!file) Fail("cannot open the part " + name);
        std::string text(static_cast<std::size_t>(stat.size), '\0');
        if (zip_fread(file.get(), text.data(), text.size()) != static_cast<zip_int64_t>(text.size()))
            Fail("cannot read the part " + name);
        pugi::xml_document doc;
        if (!doc.load_buffer(text.data(), text.size())) Fail("the part " + name + " is not XML");
        return doc;
    }

    [[noreturn]] void Fail(const std::string& problem) const { throw TableError(TableIssue::About(_fileName, problem)); }

private:
    std::string _bytes;  // the archive reads from this buffer, so it is declared first
    std::string _fileName;
    Archive _archive;
};

// Element names without a namespace prefix ("x:row" -> "row").
std::string_view LocalName(const pugi::xml_node& node) {
    std::string_view name = node.name();
    auto colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

template <class F>
void ForChildren(const pugi::xml_node& parent, std::string_view localName, F&& f) {
    for (auto child : parent.children())
        if (child.type() == pugi::node_element && LocalName(child) == localName) f(child);
}

// Gives the first match, or a null node. pugixml answers queries on a null node with empty
// results, which lets callers nest these calls without checks.
pugi::xml_node Child(const pugi::xml_node& parent, std::string_view localName) {
    for (auto child : parent.children())
        if (child.type() == pugi::node_element && LocalName(child) == localName) return child;
    return {};
}

// All text of the <t> elements below a node, in document order (rich-text runs included, phonetic
// hints left out).
void CollectText(const pugi::xml_node& node, std::string& out) {
    // Appends to out, so the runs of one cell join up: "Fire" and "ball" give "Fireball".
    for (auto child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        const auto name = LocalName(child);
        if (name == "t")
            out += child.text().get();
        else if (name != "rPh")
            CollectText(child, out);
    }
}

// With the suffix ":id" this finds "r:id" under whatever prefix the file uses, while "sheetId"
// does not match.
std::string AttributeEndingWith(const pugi::xml_node& node, std::string_view suffix) {
    for (auto a : node.attributes()) {
        std::string_view n = a.name();
        if (n.size() >= suffix.size() && n.substr(n.size() - suffix.size()) == suffix) return a.value();
    }
    return {};
}

// "C12" -> column 2 (0-based), row 11 (0-based).
bool ParseCellReference(std::string_view ref, std::size_t& column, std::size_t& row) {
    // The letters are digits from 1 to 26 in base 26: "AB" is 1 * 26 + 2 = 28, so column 27. On
    // failure the outputs stay untouched and the caller's own position stands.
    std::size_t i = 0, col = 0;
    while (i < ref.size() && ref[i] >= 'A' && ref[i] <= 'Z') col = col * 26 + static_cast<std::size_t>(ref[i++] - 'A' + 1);
    std::size_t r = 0;
    auto res = std::from_chars(ref.data() + i, ref.data() + ref.size(), r);
    if (col == 0 || res.ec != std::errc() || r == 0) return false;
    column = col - 1;
    row = r - 1;
    return true;
}

// Numbers are stored as decimal text; written in their shortest form, as a spreadsheet shows them.
std::string NumberText(std::string_view stored) {
    double v = 0;
    auto r = std::from_chars(stored.data(), stored.data() + stored.size(), v);
    // Text that is not a number to its last character, such as "12abc" or an empty value, is
    // returned as stored; "0.10000000000000001" goes on and becomes "0.1".
    if (r.ec != std::errc() || r.ptr != stored.data() + stored.size()) return std::string(stored);
    char buffer[64];
    auto w = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, w.ptr);
}

using Sheet = std::map<std::size_t, std::map<std::size_t, std::string>>;  // row -> column -> text

Sheet ReadSheet(const pugi::xml_document& doc, const std::vector<std::string>& sharedStrings) {
    Sheet sheet;
    const auto data = Child(Child(doc, "worksheet"), "sheetData");
    std::size_t nextRow = 0;
    ForChildren(data, "row", [&](const pugi::xml_node& rowNode) {
        // Positions are optional in the file; without one, a row or cell follows its predecessor.
        // A row marked 5 gets index 4, and an unmarked one after it index 5.
        std::size_t rowIndex = nextRow;
        if (auto r = rowNode.attribute("r")) rowIndex = static_cast<std::size_t>(r.as_ullong(nextRow + 1)) - 1;
        nextRow = rowIndex + 1;
        auto& row = sheet[rowIndex];
        std::size_t nextColumn = 0;
        ForChildren(rowNode, "c", [&](const pugi::xml_node& cell) {
            std::size_t column = nextColumn, refRow = rowIndex;
            if (auto ref = cell.attribute("r")) ParseCellReference(ref.value(), column, refRow);
            nextColumn = column + 1;
            const std::string_view type = cell.attribute("t").value();
            const std::string value = Child(cell, "v").text().get();
            std::string text;
            if (type == "s") {
                std::size_t index = 0;
                auto r = std::from_chars(value.data(), value.data() + value.size(), index);
                // An index that does not parse or lies past the list leaves the text empty, and
                // GetDatas skips empty cells.
                if (r.ec == std::errc() && index < sharedStrings.size()) text = sharedStrings[index];
            } else if (type == "inlineStr") {
                CollectText(Child(cell, "is"), text);
            } else if (type == "b") {
                text = value == "1" ? "True" : "False";
            } else if (type == "str" || type == "e") {
                text = value;
            } else {
                text = NumberText(value);
            }
            row[column] = std::move(text);
        });
    });
    return sheet;
}

std::string ReadFileBytes(const std::filesystem::path& path, const std::string& fileName) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw TableError(TableIssue::About(fileName, "the workbook " + path.string() + " is missing or cannot be read"));
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

ExcelDataSocket::ExcelDataSocket(std::filesystem::path dataFolder, std::string excelFileName,
                                 std::vector<std::string> importedTablesNames)
    : _dataFolder(std::move(dataFolder)),
      _excelFileName(std::move(excelFileName)),
      _importedTablesNames(std::move(importedTablesNames)) {}

std::vector<StringParameter> ExcelDataSocket::GetDatas() {
    const std::filesystem::path path = _dataFolder.string() + "/" + _excelFileName;
    WorkbookReader book(ReadFileBytes(path, _excelFileName), _excelFileName);

    std::vector<std::string> sharedStrings;
    // A workbook may come without this part when no cell uses a shared text; the other parts read
    // here are required, and Xml throws if one is absent.
    if (book.Has("xl/sharedStrings.xml")) {
        const auto doc = book.Xml("xl/sharedStrings.xml");
        ForChildren(Child(doc, "sst"), "si", [&](const pugi::xml_node& si) {
            std::string text;
            CollectText(si, text);
            // Empty texts are pushed too, because cells refer to these entries by position.
            sharedStrings.push_back(std::move(text));
        });
    }

    std::map<std::string, std::string> targets;  // relationship id -> part name
    {
        const auto rels = book.Xml("xl/_rels/workbook.xml.rels");
        ForChildren(Child(rels, "Relationships"), "Relationship", [&](const pugi::xml_node& r) {
            std::string target = r.attribute("Target").value();
            // A leading slash counts from the archive root, otherwise from xl: "/xl/a.xml" and
            // "a.xml" both become "xl/a.xml".
            target = target.starts_with('/') ? target.substr(1) : "xl/" + target;
            targets[r.attribute("Id").value()] = target;
        });
    }

    std::vector<StringParameter> result;
    const auto workbook = book.Xml("xl/workbook.xml");
    ForChildren(Child(Child(workbook, "workbook"), "sheets"), "sheet", [&](const pugi::xml_node& sheetNode) {
        const std::string name = sheetNode.attribute("name").value();
        // Cells come out in the workbook's sheet order, not in the order of the names. A wanted
        // name without a sheet adds nothing and raises no error here.
        if (std::find(_importedTablesNames.begin(), _importedTablesNames.end(), name) == _importedTablesNames.end())
            return;
        auto target = targets.find(AttributeEndingWith(sheetNode, ":id"));
        if (target == targets.end()) book.Fail("the sheet " + name + " has no part");
        const Sheet sheet = ReadSheet(book.Xml(target->second), sharedStrings);

        const std::map<std::size_t, std::string> noRow;
        auto headerIt = sheet.find(0);
        const auto& header = headerIt == sheet.end() ? noRow : headerIt->second;
        for (const auto& [rowIndex, row] : sheet) {
            if (rowIndex == 0) continue;
            auto keyIt = row.find(0);
            const std::string rowKey = keyIt == row.end() ? std::string() : keyIt->second;
            for (const auto& [column, text] : row) {
                // Column 0 only lends its text as the row key, and an empty cell yields no
                // parameter at all. Both maps are ordered, so the rest come row by row, left to
                // right.
                if (column == 0 || text.empty()) continue;
                auto h = header.find(column);
                std::string columnName = h == header.end() ? std::string() : h->second;
                // With header "HP", row key "wolf" and sheet "Enemies", a cell "1.5" becomes one
                // parameter with those three tags.
                StringParameter p(text, {columnName, rowKey, name});
                // rowIndex starts at 0, so the origin gets the row number a spreadsheet shows.
                p.SetOrigin({name, columnName, rowIndex + 1});
                result.push_back(std::move(p));
            }
        }
    });
    return result;
}

// Reads on the calling thread and calls back before returning. A read failure is thrown to the
// caller and the callback does not run; an empty callback still costs a full read.
void ExcelDataSocket::GetDatasAsync(Callback callback) {
    auto cells = GetDatas();
    if (callback) callback(std::move(cells));
}

}  // namespace game::balance
