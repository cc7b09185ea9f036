/*
 * Turns the asset document that lists the game's tables into socket assets, and binds the data
 * service built from them. FromRecord walks the list and reads the table files of each entry; the
 * Load overloads only supply the document and a way to find files. GetSockets and InstallBindings
 * then pass the sockets on in list order, which decides which one answers first.
 */
#include "game/balance/base_data_service_installer.h"

#include "engine/data/data_reference.h"
#include "engine/data/document.h"
#include "game/balance/base_data_service.h"
#include "game/balance/csv_data_socket_asset.h"

namespace game::balance {

namespace {

std::shared_ptr<CSVDataSocketAsset> LoadCsvAsset(const engine::data::Field& j,
                                                 const BaseDataServiceInstaller::FileResolver& resolveFile,
                                                 TableDiagnostics* diagnostics) {
    j.RejectUnknown({"type", "_csvFileTextAssets", "_separatorSymbol", "_ignorSymbol"});
    // All references are checked before the first table is read, so a bad one fails without any
    // file of this asset being opened.
    std::vector<std::string> references;
    for (const engine::data::Field& r : j["_csvFileTextAssets"].Elements()) {
        std::string reference = r.AsString();
        // Like every other asset reference: a table is a file of the data folder.
        if (auto problem = engine::data::DataReferenceProblem(reference))
            r.Fail("the table reference \"" + reference + "\" " + *problem);
        references.push_back(std::move(reference));
    }
    auto separator = j.Get<std::string>("_separatorSymbol");
    auto ignore = j.Get<std::string>("_ignorSymbol");

    TableDiagnostics stop(TableDiagnostics::Mode::Stop);
    // Without a collector from the caller, the local one in Stop mode takes the errors, so a
    // missing table ends the load. With a collector, the loop goes on and the asset is built from
    // the files that could be read.
    TableDiagnostics& sink = diagnostics ? *diagnostics : stop;
    std::vector<TextAsset> files;
    for (const auto& reference : references) {
        const std::filesystem::path path = resolveFile(reference);
        if (auto asset = ReadTextAsset(path)) {
            files.push_back(std::move(*asset));
            continue;
        }
        // The issue is filed under the bare table name: "tables/Characters.csv" gives
        // "Characters".
        sink.Error(TableIssue::About(std::filesystem::path(reference).stem().string(),
                                     "the table file " + path.string() + " is missing or cannot be read"));
    }
    auto asset = std::make_shared<CSVDataSocketAsset>(std::move(files), std::move(separator), std::move(ignore));
    // This passes the caller's pointer, which may be null, and not sink: sink can refer to the
    // local stop, which is gone once this function returns.
    asset->SetDiagnostics(diagnostics);
    return asset;
}

}  // namespace

BaseDataServiceInstaller BaseDataServiceInstaller::FromRecord(const engine::data::Field& root,
                                                              const FileResolver& resolveFile,
                                                              TableDiagnostics* diagnostics) {
    root.RejectUnknown({"_dataSocketsAssets"});
    std::vector<std::shared_ptr<DataSocketAsset<std::string>>> assets;
    for (const engine::data::Field& item : root["_dataSocketsAssets"].Elements()) {
        // The type is checked before the entry is loaded, and Fail is called on the type field
        // itself so that the error points there.
        const engine::data::Field type = item["type"];
        if (type.StringRef() != "CSVDataSocketAsset")
            type.Fail("the socket asset type \"" + type.StringRef() + "\" is unknown");
        assets.push_back(LoadCsvAsset(item, resolveFile, diagnostics));
    }
    return BaseDataServiceInstaller(std::move(assets));
}

BaseDataServiceInstaller BaseDataServiceInstaller::Load(const std::filesystem::path& assetPath,
                                                        const FileResolver& resolveFile,
                                                        TableDiagnostics* diagnostics) {
    // The temporary document lives until the end of this full expression, so it outlasts the
    // FromRecord call that reads its root.
    return FromRecord(engine::data::Document::Load(assetPath).Root(), resolveFile, diagnostics);
}

BaseDataServiceInstaller BaseDataServiceInstaller::Load(const std::filesystem::path& assetPath,
                                                        const std::filesystem::path& dataRoot) {
    // The resolver holds its own copy of dataRoot. No diagnostics are passed, so the first
    // unreadable table stops the load.
    return Load(assetPath, [dataRoot](std::string_view reference) { return dataRoot / reference; });
}

std::vector<DataSocketPtr<std::string>> BaseDataServiceInstaller::GetSockets() const {
    std::vector<DataSocketPtr<std::string>> sockets;
    sockets.reserve(_dataSocketsAssets.size());
    // Each asset is used without a null check, so a list given to the constructor must hold no
    // null pointers.
    for (const auto& asset : _dataSocketsAssets) sockets.push_back(asset->GetSocket());
    return sockets;
}

void BaseDataServiceInstaller::InstallBindings(engine::di::Container& container) const {
    // The sockets are fetched now and stored in the factory, so the binding does not refer back to
    // this installer, which may be gone when the service is built.
    container.Bind<BaseDataService>()
        .FromMethod([sockets = GetSockets()](engine::di::Container&) { return std::make_unique<BaseDataService>(sockets); })
        .AsSingle()
        .NonLazy();
}

}  // namespace game::balance
