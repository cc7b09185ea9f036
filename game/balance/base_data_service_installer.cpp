#include "game/balance/base_data_service_installer.h"

#include "game/balance/base_data_service.h"
#include "game/balance/config_json.h"
#include "game/balance/csv_data_socket_asset.h"

namespace game::balance {

namespace {

std::shared_ptr<CSVDataSocketAsset> LoadCsvAsset(const nlohmann::json& j, const std::string& source,
                                                 const BaseDataServiceInstaller::FileResolver& resolveFile,
                                                 TableDiagnostics* diagnostics) {
    auto references = RequireField<std::vector<std::string>>(j, "_csvFileTextAssets", source);
    auto separator = RequireField<std::string>(j, "_separatorSymbol", source);
    auto ignore = RequireField<std::string>(j, "_ignorSymbol", source);

    TableDiagnostics stop(TableDiagnostics::Mode::Stop);
    TableDiagnostics& sink = diagnostics ? *diagnostics : stop;
    std::vector<TextAsset> files;
    for (const auto& reference : references) {
        const std::filesystem::path path = resolveFile(reference);
        if (auto asset = ReadTextAsset(path)) {
            files.push_back(std::move(*asset));
            continue;
        }
        sink.Error(TableIssue::About(std::filesystem::path(reference).stem().string(),
                                     "the table file " + path.string() + " is missing or cannot be read"));
    }
    auto asset = std::make_shared<CSVDataSocketAsset>(std::move(files), std::move(separator), std::move(ignore));
    asset->SetDiagnostics(diagnostics);
    return asset;
}

}  // namespace

BaseDataServiceInstaller BaseDataServiceInstaller::Load(const std::filesystem::path& assetPath,
                                                        const FileResolver& resolveFile,
                                                        TableDiagnostics* diagnostics) {
    const auto json = ReadConfigJson(assetPath);
    const std::string source = assetPath.string();
    const auto list = RequireList(json, "_dataSocketsAssets", source);

    std::vector<std::shared_ptr<DataSocketAsset<std::string>>> assets;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string itemSource = source + " _dataSocketsAssets[" + std::to_string(i) + "]";
        const auto type = RequireField<std::string>(list[i], "type", itemSource);
        if (type != "CSVDataSocketAsset")
            throw ConfigError(itemSource + ": the socket asset type \"" + type + "\" is unknown");
        assets.push_back(LoadCsvAsset(list[i], itemSource, resolveFile, diagnostics));
    }
    return BaseDataServiceInstaller(std::move(assets));
}

BaseDataServiceInstaller BaseDataServiceInstaller::Load(const std::filesystem::path& assetPath,
                                                        const std::filesystem::path& dataRoot) {
    return Load(assetPath, [dataRoot](std::string_view reference) { return dataRoot / reference; });
}

std::vector<DataSocketPtr<std::string>> BaseDataServiceInstaller::GetSockets() const {
    std::vector<DataSocketPtr<std::string>> sockets;
    sockets.reserve(_dataSocketsAssets.size());
    for (const auto& asset : _dataSocketsAssets) sockets.push_back(asset->GetSocket());
    return sockets;
}

void BaseDataServiceInstaller::InstallBindings(engine::di::Container& container) const {
    container.Bind<BaseDataService>()
        .FromMethod([sockets = GetSockets()](engine::di::Container&) { return std::make_unique<BaseDataService>(sockets); })
        .AsSingle()
        .NonLazy();
}

}  // namespace game::balance
