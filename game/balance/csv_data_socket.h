#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/balance/base_data_service.h"
#include "game/balance/data_socket.h"
#include "game/balance/table_diagnostics.h"
#include "game/balance/text_asset.h"

namespace game::balance {

// Cells of comma-separated text files. Line 0 is the header; every other non-empty cell becomes a
// parameter tagged with its row key (the line's first cell), its column name and the table name,
// leaving out a row key or column name that is empty or contains the ignore symbol. There is no
// quoting: a cell cannot hold a separator character.
class CSVDataSocket final : public DataSocket<std::string> {
public:
    // Every character of separatorSymbol separates cells. An empty ignore symbol ignores nothing.
    // Without diagnostics, a malformed file is logged and thrown.
    CSVDataSocket(std::vector<TextAsset> csvFileTextAssets, std::string separatorSymbol, std::string ignorSymbol,
                  TableDiagnostics* diagnostics = nullptr);
    // Over files shared with their asset: a large table's text is not held twice.
    CSVDataSocket(std::shared_ptr<const std::vector<TextAsset>> csvFileTextAssets, std::string separatorSymbol,
                  std::string ignorSymbol, TableDiagnostics* diagnostics = nullptr);

    std::vector<StringParameter> GetDatas() override;
    void GetDatasAsync(Callback callback) override;

    const std::vector<TextAsset>& Files() const { return *_csvFileTextAssets; }

private:
    void ParseFile(const TextAsset& file, TableDiagnostics& diagnostics, std::vector<StringParameter>& out) const;
    bool Ignored(std::string_view tag) const;

    std::shared_ptr<const std::vector<TextAsset>> _csvFileTextAssets;
    std::string _separatorSymbol;
    std::string _ignorSymbol;
    TableDiagnostics* _diagnostics;
};

}  // namespace game::balance
