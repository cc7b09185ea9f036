// Loading the balance tables at start-up and looking cells up. The figures that matter: the shipped
// tables load (files, the data service, the four configurations) in at most 2 ms; a designer's
// large workbook (2,000 levels, 500 characters) in at most 30 ms; and a (row, column) lookup at
// that scale in at most 500 ns.
#include <benchmark/benchmark.h>

#include "bench_dir.h"
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "game/balance/balance_tables.h"
#include "game/balance/base_data_service_installer.h"
#include "game/balance/csv_data_socket.h"

namespace {

using namespace game::balance;

// Times the loading of the balance tables, at the shipped size and at a much larger generated one,
// and single cell lookups in the large set. Each load reads the same socket list; only the
// resolver passed in decides which files its references lead to. The large tables are written to a
// temporary folder on first use and shared from then on.
const std::filesystem::path kData = REELBOUND_DATA_DIR;

// The temporary stream closes at the end of the statement, so the file is complete on return;
// binary mode keeps the line ends as written.
void Write(const std::filesystem::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The shipped tables with Characters and Difficulty grown to the large size.
const BenchDir& LargeTables() {
    // Built once, on the first call, and kept until the program exits, when BenchDir removes the
    // folder.
    static const BenchDir dir = [] {
        BenchDir d;
        for (const char* name : {"Enemies", "Enemy_Teams_Regular", "Enemy_Teams_Bosses", "Cost_LelUp", "Cost_TierUp", "Rewards"})
            std::filesystem::copy_file(kData / "tables" / (std::string(name) + ".csv"),
                                       d.Path() / (std::string(name) + ".csv"));
        std::string characters = "ID,Dmg_Base,Dmg_pLvl,Dmg_pTier,HP_Base,HP_pLvl,HP_pTier\n";
        // Digits are joined as text, not added: hero 123 gets Dmg_Base 13 (1 and 3) and HP_Base
        // 133 (1 and 33), while hero 5 gets 15 and 15.
        for (int i = 0; i < 500; ++i)
            characters += "Hero_" + std::to_string(i) + ",1" + std::to_string(i % 10) + ",2.5,6,1" + std::to_string(i % 90) +
                          ",10,40\n";
        Write(d.Path() / "Characters.csv", characters);
        std::string difficulty =
            "Level,Reward,Biom,Enemy_Dmg,Enemy_HP,Enemy_Team_ID,Enemy_Team_ID,Enemy_Team_ID,Enemy_Team_Boss_ID,Boss_Rage,"
            "Slot_Coins,Slot_Energy,Dmg_to_Coin,Dmg_to_Coin_Boss,Full_Energy,Refill_Energy,Refill_ETime,NoEnergyRestore\n";
        for (int level = 0; level < 2000; ++level) {
            // Keeps the three team names within R01 to R16, padded to two digits. Level 20 gives t
            // = 6, so R07, R08 and R09, with damage 8.5, health 60 and boss B03. Only level 0
            // fills the last four columns; the other rows end before them.
            const int t = level % 14;
            difficulty += std::to_string(level) + ",,," + std::to_string(6 + level / 10) + ".5," +
                          std::to_string(40 + level) + ",R" + (t + 1 < 10 ? "0" : "") + std::to_string(t + 1) + ",R" +
                          (t + 2 < 10 ? "0" : "") + std::to_string(t + 2) + ",R" + (t + 3 < 10 ? "0" : "") +
                          std::to_string(t + 3) + ",B0" + std::to_string(level % 6 + 1) + "," +
                          std::to_string(300 + level) + ",5,1,0.1,0.25" + (level == 0 ? ",50,5,10,50" : "") + "\n";
        }
        Write(d.Path() / "Difficulty.csv", difficulty);
        // Should the folder be moved out rather than built in place, the moved-from BenchDir has
        // an empty path and so doesn't delete the files.
        return d;
    }();
    return dir;
}

// The service sits behind a pointer, so its address stays the same when the struct is moved;
// declared first, it is destroyed after the configurations.
struct Loaded {
    std::unique_ptr<BaseDataService> data;
    CharactersConfig characters;
    EnemiesConfig enemies;
    DifficultyConfig difficulty;
    ProgressConfig progress;
};

Loaded Load(const BaseDataServiceInstaller::FileResolver& resolve) {
    Loaded l;
    TableDiagnostics diagnostics;
    const auto installer = BaseDataServiceInstaller::Load(kData / "config/data_sockets.json", resolve);
    l.data = std::make_unique<BaseDataService>(installer.GetSockets());
    ConstructBalanceConfigs(*l.data, l.characters, l.enemies, l.difficulty, l.progress, diagnostics);
    return l;
}

BaseDataServiceInstaller::FileResolver Shipped() {
    return [](std::string_view reference) { return kData / reference; };
}

// Only the file name of a reference is kept: tables/Characters.csv leads to Characters.csv in the
// generated folder, so each table needs a file of its own name there.
BaseDataServiceInstaller::FileResolver Large() {
    return [](std::string_view reference) { return LargeTables().Path() / std::filesystem::path(reference).filename(); };
}

void BM_LoadShippedTables(benchmark::State& state) {
    for (auto _ : state) {
        auto loaded = Load(Shipped());
        benchmark::DoNotOptimize(loaded.difficulty.DifficultiesesParameters().data());
    }
}
BENCHMARK(BM_LoadShippedTables)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_LoadLargeTables(benchmark::State& state) {
    for (auto _ : state) {
        auto loaded = Load(Large());
        // Levels 0 to 1999 make 2000 rows; any other count means the timing covers a different
        // load.
        if (loaded.difficulty.DifficultiesesParameters().size() != 2000) state.SkipWithError("the large tables did not load");
        state.counters["cells"] = static_cast<double>(loaded.data->DataParameters().size());
    }
}
BENCHMARK(BM_LoadLargeTables)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_RowColumnLookupAtScale(benchmark::State& state) {
    const auto loaded = Load(Large());
    std::vector<std::pair<std::string, std::string>> queries;
    // The multipliers share no factor with the table sizes, so rows come scattered and not in file
    // order: levels 0, 1919, 1838 and so on. The 1000 levels are all different, and each hero
    // comes up twice.
    for (int i = 0; i < 1000; ++i) {
        queries.emplace_back(std::to_string((i * 7919) % 2000), i % 2 ? "Enemy_Team_Boss_ID" : "Dmg_to_Coin");
        queries.emplace_back("Hero_" + std::to_string((i * 31) % 500), "HP_pTier");
    }
    std::size_t i = 0;
    for (auto _ : state) {
        // Wraps after 2000 queries, alternating between a difficulty cell and a character cell.
        // The strings were built beforehand, so the loop only makes views of them.
        const auto& [row, column] = queries[i++ % queries.size()];
        const auto* cell = loaded.data->GetParameterWithTags({std::string_view(row), std::string_view(column)});
        benchmark::DoNotOptimize(cell);
    }
}
BENCHMARK(BM_RowColumnLookupAtScale)->Unit(benchmark::kNanosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
