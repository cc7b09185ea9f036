#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/data/field.h"
#include "engine/di/container.h"
#include "game/balance/data_socket.h"
#include "game/balance/table_diagnostics.h"

namespace game::balance {

// The designer-set list of socket assets from which the game's BaseDataService is built, in order:
// a (row, column) query is answered from the first socket that has such a cell.
class BaseDataServiceInstaller {
public:
    // Turns a file reference of the asset ("tables/Characters.csv") into a path to read.
    using FileResolver = std::function<std::filesystem::path(std::string_view reference)>;

    BaseDataServiceInstaller() = default;
    explicit BaseDataServiceInstaller(std::vector<std::shared_ptr<DataSocketAsset<std::string>>> assets)
        : _dataSocketsAssets(std::move(assets)) {}

    // Reads the asset's document; every table file it names is read now. A file that cannot be
    // read is a table error (thrown, or kept by collecting diagnostics); a malformed asset, or a
    // table reference outside the data folder ("../"), is an engine::data::DataError.
    static BaseDataServiceInstaller FromRecord(const engine::data::Field& root, const FileResolver& resolveFile,
                                               TableDiagnostics* diagnostics = nullptr);
    static BaseDataServiceInstaller Load(const std::filesystem::path& assetPath, const FileResolver& resolveFile,
                                         TableDiagnostics* diagnostics = nullptr);
    // The game's way: references are relative to the data folder.
    static BaseDataServiceInstaller Load(const std::filesystem::path& assetPath, const std::filesystem::path& dataRoot);

    const std::vector<std::shared_ptr<DataSocketAsset<std::string>>>& DataSocketsAssets() const {
        return _dataSocketsAssets;
    }
    // GetSocket() of every asset, in order: what BaseDataService is constructed from.
    std::vector<DataSocketPtr<std::string>> GetSockets() const;

    // Binds BaseDataService as an eager single built from GetSockets(); it must run before the
    // balance configurations are injected with it.
    void InstallBindings(engine::di::Container& container) const;

private:
    std::vector<std::shared_ptr<DataSocketAsset<std::string>>> _dataSocketsAssets;
};

}  // namespace game::balance
