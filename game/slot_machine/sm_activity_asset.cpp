/*
 * Turns the symbol files of a data folder into a library of shared, read-only symbols. The loader
 * lists the folder, reads each file into a symbol, checks its icon and adds it to the library,
 * which is then searched by name. A bad field surfaces as a DataError, and the loader decides
 * whether that ends the load or joins the caller's list.
 */
#include "game/slot_machine/sm_activity_asset.h"

#include <fmt/format.h>

#include <algorithm>
#include <system_error>

#include "engine/data/data_reference.h"
#include "engine/data/document.h"

namespace game::slot_machine {

using engine::data::DataError;
using engine::data::Field;

SMActivityAsset SMActivityAsset::FromRecord(const Field& root, std::string name) {
    if (!root.IsObject()) root.Fail("a symbol is a JSON object");
    root.RejectUnknown({"type", "currency", "elementType", "combo", "icon"});
    SMActivityAsset symbol;
    symbol.name = std::move(name);
    // Read before the other fields, since it decides which of currency and elementType is required
    // and which is refused.
    symbol.type = root.Get<SMActivityType>("type");
    if (symbol.IsCurrency()) {
        symbol.currency = root.Get<model::CurrencyType>("currency");
        // The member that does not apply keeps its default (here Earth), so check the type before
        // reading it.
        if (auto element = root.Find("elementType")) element->Fail("a currency symbol has no element");
    } else {
        symbol.elementType = root.Get<combat::ElementType>("elementType");
        if (auto currency = root.Find("currency")) currency->Fail("an ability symbol pays no currency");
    }
    symbol.combo = root.Get<ComboType>("combo");
    symbol.icon = root.Get<std::string>("icon");
    return symbol;
}

void SymbolLibrary::Add(std::shared_ptr<const SMActivityAsset> symbol) {
    // Copied first, because the pointer is moved from in the next statement. A name already
    // present has its symbol replaced, and pointers Find gave out for the old one dangle unless
    // something else owns it.
    std::string key = symbol->name;
    _symbols[std::move(key)] = std::move(symbol);
}

// The pointer is borrowed: it stays valid while this library, or a copy sharing the symbol, still
// holds it.
SMActivity SymbolLibrary::Find(std::string_view name) const {
    auto it = _symbols.find(name);
    return it == _symbols.end() ? nullptr : it->second.get();
}

namespace {

SMActivityAsset ReadSymbolFile(const std::filesystem::path& dataRoot, const std::filesystem::path& file) {
    const std::string reference = std::string(kSymbolFolder) + "/" + file.filename().string();
    const Field root = engine::data::Document::Load(file, reference).Root();
    SMActivityAsset symbol = SMActivityAsset::FromRecord(root, file.stem().string());
    const Field icon = root["icon"];
    if (auto problem = engine::data::DataReferenceProblem(symbol.icon)) icon.Fail(*problem);
    std::error_code ec;
    // With an error code the check does not throw on a file system error; the icon then counts as
    // missing and is reported against its field.
    if (!std::filesystem::is_regular_file(dataRoot / symbol.icon, ec))
        icon.Fail(fmt::format("no file {} in the data folder", symbol.icon));
    return symbol;
}

}  // namespace

SymbolLibrary LoadSymbolFolder(const std::filesystem::path& dataRoot, std::vector<DataError>* problems) {
    const std::filesystem::path folder = dataRoot / kSymbolFolder;
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        DataError error(std::string(kSymbolFolder), "", "is not a folder");
        if (!problems) throw error;
        problems->push_back(std::move(error));
        return {};
    }
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    // A directory is listed in no fixed order; sorting makes the order of problems, and which one
    // throws first, the same on every run.
    std::sort(files.begin(), files.end());
    SymbolLibrary library;
    for (const auto& file : files) {
        try {
            // A file that throws while being read never reaches Add, so the library holds complete
            // symbols only.
            library.Add(std::make_shared<const SMActivityAsset>(ReadSymbolFile(dataRoot, file)));
        } catch (const DataError& error) {
            if (!problems) throw;
            problems->push_back(error);
        }
    }
    return library;
}

}  // namespace game::slot_machine
