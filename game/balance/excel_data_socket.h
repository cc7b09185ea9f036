#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "game/balance/base_data_service.h"
#include "game/balance/data_socket.h"

namespace game::balance {

// Cells of chosen sheets of one .xlsx workbook in the data folder. Row 0 is the header and column 0
// the row key; neither becomes a cell of its own, so a workbook table cannot be listed by its first
// column the way a text table can. Every cell is tagged with its column name, its row key and the
// sheet name, even when one of them is empty; there is no ignore symbol.
class ExcelDataSocket final : public DataSocket<std::string> {
public:
    ExcelDataSocket(std::filesystem::path dataFolder, std::string excelFileName,
                    std::vector<std::string> importedTablesNames);

    const std::string& ExcelFileName() const { return _excelFileName; }
    void SetExcelFileName(std::string name) { _excelFileName = std::move(name); }
    const std::vector<std::string>& ImportedTablesNames() const { return _importedTablesNames; }
    void SetImportedTablesNames(std::vector<std::string> names) { _importedTablesNames = std::move(names); }

    // Throws TableError when the file is missing or is not a readable workbook.
    std::vector<StringParameter> GetDatas() override;
    void GetDatasAsync(Callback callback) override;

private:
    std::filesystem::path _dataFolder;
    std::string _excelFileName;
    std::vector<std::string> _importedTablesNames;
};

}  // namespace game::balance
