#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/balance/csv_data_socket.h"
#include "game/balance/data_socket.h"
#include "game/balance/text_asset.h"

namespace game::balance {

// The designer-set description of one CSV socket: its files in order, separator and ignore symbol.
class CSVDataSocketAsset final : public DataSocketAsset<std::string> {
public:
    CSVDataSocketAsset() = default;
    CSVDataSocketAsset(std::vector<TextAsset> csvFileTextAssets, std::string separatorSymbol, std::string ignorSymbol)
        : _csvFileTextAssets(std::make_shared<const std::vector<TextAsset>>(std::move(csvFileTextAssets))),
          _separatorSymbol(std::move(separatorSymbol)),
          _ignorSymbol(std::move(ignorSymbol)) {}

    // A new socket over the asset's file list (shared, never changed).
    DataSocketPtr<std::string> GetSocket() const override {
        return std::make_shared<CSVDataSocket>(_csvFileTextAssets, _separatorSymbol, _ignorSymbol, _diagnostics);
    }

    const std::vector<TextAsset>& CsvFileTextAssets() const { return *_csvFileTextAssets; }
    const std::string& SeparatorSymbol() const { return _separatorSymbol; }
    const std::string& IgnorSymbol() const { return _ignorSymbol; }
    // Where the sockets it builds report malformed files (the designer's check); null: stop at once.
    void SetDiagnostics(TableDiagnostics* diagnostics) { _diagnostics = diagnostics; }

private:
    std::shared_ptr<const std::vector<TextAsset>> _csvFileTextAssets =
        std::make_shared<const std::vector<TextAsset>>();
    std::string _separatorSymbol = ",";
    std::string _ignorSymbol = "#";
    TableDiagnostics* _diagnostics = nullptr;
};

}  // namespace game::balance
