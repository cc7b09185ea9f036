/*
 * Checks the reward rows, the links between them and the rewards that levels name, and reports
 * each problem to a diagnostics object with its table, row and column. CheckRewards does the whole
 * pass: it indexes the rows by id, checks them one by one, searches for loops, then turns to the
 * levels and the refill settings. The other entry points differ in where the configurations come
 * from and what becomes of the issues. Rows must have been read into the RewardsConfig before the
 * pass, so two of the callers run its Construct first, while the start-up check receives a
 * configuration that is already filled.
 */
#include "game/economy/rewards/rewards_validation.h"

#include <algorithm>
#include <functional>
#include <map>

#include "game/balance/convert.h"
#include "game/model/currency_type.h"

namespace game::economy {

namespace {

using balance::TableIssue;

TableIssue AtRow(const RewardParameters& row, std::string column, std::string problem) {
    auto issue = TableIssue::About(std::string(RewardsConfig::RewardsTag), std::move(problem));
    issue.AtRow(row.Id, row.Line).AtColumn(std::move(column));
    return issue;
}

// Decides how Components is read: a leaf's first entry names an item or a currency, while in any
// other row every entry is the id of another row.
bool IsLeaf(const RewardParameters& row) { return row.Type == "ItemReward" || row.Type == "CurrencyReward"; }

}  // namespace

void CheckRewards(const balance::BaseDataService& data, const RewardsConfig& rewards,
                  const balance::DifficultyConfig& difficulty, const ItemsConfig* items,
                  balance::TableDiagnostics& diagnostics) {
    // Holds pointers into the configuration's own rows. emplace keeps the first row of a repeated
    // id, so comparing addresses later tells a duplicate from the row that won.
    std::map<std::string, const RewardParameters*, std::less<>> byId;
    for (const auto& kind : rewards.Rewards())
        for (const auto& row : kind.RewardsParameters) byId.emplace(row.Id, &row);

    for (const auto& kind : rewards.Rewards()) {
        for (const auto& row : kind.RewardsParameters) {
            // A repeated id would make the rows after the first unreachable, or of another kind.
            if (byId.at(row.Id) != &row) diagnostics.Error(AtRow(row, "ID", "more than one row has this id"));
            if (row.MinAmount < 0) diagnostics.Error(AtRow(row, "Min", "the amount is below 0"));
            if (row.MaxAmount < 0) diagnostics.Error(AtRow(row, "Max", "the amount is below 0"));
            if (IsLeaf(row)) {
                // Equal bounds pass: Min 3 with Max 3 reports nothing, Min 3 with Max 2 is an
                // error.
                if (row.MaxAmount < row.MinAmount)
                    diagnostics.Error(AtRow(row, "Max", "Max (exclusive) is below Min"));
                if (row.ComponentsIds.empty()) {
                    diagnostics.Error(AtRow(row, "Components",
                                            row.Type == "ItemReward" ? "the row names no item" : "the row names no currency"));
                } else if (row.Type == "ItemReward") {
                    if (items && !items->GetItem(row.ComponentsIds.front()))
                        diagnostics.Error(
                            AtRow(row, "Components", "no item has the id \"" + row.ComponentsIds.front() + "\""));
                } else if (!model::ParseCurrencyType(row.ComponentsIds.front())) {
                    diagnostics.Error(
                        AtRow(row, "Components", "no currency is called \"" + row.ComponentsIds.front() + "\""));
                }
                // A leaf's entries are not row ids, so the lookup below would report them as
                // missing rows.
                continue;
            }
            if (row.ComponentsIds.empty()) diagnostics.Error(AtRow(row, "Components", "the bundle is empty"));
            for (const auto& component : row.ComponentsIds) {
                const int kinds = rewards.KindsWithRow(component);
                if (kinds == 0)
                    diagnostics.Error(AtRow(row, "Components", "no row has the id \"" + component + "\""));
                else if (kinds > 1)
                    diagnostics.Error(AtRow(row, "Components", "rows of two kinds have the id \"" + component + "\""));
            }
        }
    }

    // A row that contains itself, directly or through others, could never be built.
    std::map<std::string, int, std::less<>> state;  // 1: on the path, 2: done
    // Depth-first walk that returns true when it meets a row still on the current path. Unknown
    // components are skipped, having been reported above. A finished row answers false even if it
    // led to a loop, because its first visit already passed true up to the starting row.
    std::function<bool(const RewardParameters&)> cyclic = [&](const RewardParameters& row) {
        auto& s = state[row.Id];
        if (s == 1) return true;
        if (s == 2) return false;
        s = 1;
        bool found = false;
        if (!IsLeaf(row))
            for (const auto& component : row.ComponentsIds)
                if (auto it = byId.find(component); it != byId.end() && cyclic(*it->second)) found = true;
        state[row.Id] = 2;
        return found;
    };
    // Marks are cleared for each start, since only the starting row's answer is reliable. With A
    // -> B -> C -> B, the walk from A leaves B and C done; kept marks would make B's own walk
    // return false at once. A row that merely leads into a loop, like A here, is reported too.
    for (const auto& [id, row] : byId) {
        state.clear();
        if (!IsLeaf(*row) && cyclic(*row)) diagnostics.Error(AtRow(*row, "Components", "the row contains itself"));
    }

    for (const auto& level : difficulty.DifficultiesesParameters()) {
        const std::string levelKey = balance::Convert::ToString(level.Level);
        const auto* key = data.GetParameterWithTags({levelKey, "Level"});
        auto issue = [&](std::string problem) {
            auto i = TableIssue::About(key ? std::string(key->Origin().table) : "Difficulty", std::move(problem));
            i.AtRow(levelKey, key ? key->Origin().line : 0).AtColumn("Reward");
            return i;
        };
        if (!level.RewardId || level.RewardId->empty()) {
            diagnostics.Warning(issue("the level names no reward: its boss grants nothing"));
            // Leaves before RewardId is dereferenced below.
            continue;
        }
        const int kinds = rewards.KindsWithRow(*level.RewardId);
        if (kinds == 0) diagnostics.Error(issue("no row of Rewards has the id \"" + *level.RewardId + "\""));
        if (kinds > 1) diagnostics.Error(issue("rows of two kinds of Rewards have the id \"" + *level.RewardId + "\""));
    }

    // Each setting is judged by itself, so an amount of 0 with a time of 30 gives one warning.
    // With no levels loaded, neither is reported.
    for (const auto& [value, column] : {std::pair{difficulty.RefillEnergyAmount(), "Refill_Energy"},
                                        std::pair{difficulty.RefillEnergyTime(), "Refill_ETime"}})
        if (value <= 0 && !difficulty.DifficultiesesParameters().empty())
            diagnostics.Warning(TableIssue::About("Difficulty", "is " + std::to_string(value) +
                                                                    "; at 0 or less energy never refills")
                                    .AtColumn(column));
}

// Takes `rewards` by value because Construct fills it. Collect mode gathers the issues so that
// they can be turned into lines afterwards, for example "warning: Difficulty/3/Reward: the level
// names no reward: its boss grants nothing".
std::vector<std::string> ValidateRewards(const balance::BaseDataService& data, RewardsConfig rewards,
                                         const balance::DifficultyConfig& difficulty, const ItemsConfig* items) {
    balance::TableDiagnostics diagnostics(balance::TableDiagnostics::Mode::Collect);
    rewards.Construct(data, diagnostics);
    CheckRewards(data, rewards, difficulty, items, diagnostics);
    std::vector<std::string> lines;
    for (const auto& issue : diagnostics.Issues())
        lines.push_back((issue.severity == TableIssue::Severity::Warning ? "warning: " : "") + issue.table + "/" +
                        issue.rowKey + "/" + issue.column + ": " + issue.problem);
    return lines;
}

void CheckRewardsContent(const std::filesystem::path& configDir, const balance::BaseDataService& data,
                         const balance::DifficultyConfig& difficulty, balance::TableDiagnostics& diagnostics) {
    RewardsConfig rewards = RewardsConfig::LoadFromFile(configDir / "rewards_config.json");
    const ItemsConfig items = ItemsConfig::LoadFromFile(configDir / "items_config.json");
    rewards.Construct(data, diagnostics);
    CheckRewards(data, rewards, difficulty, &items, diagnostics);
}

// `rewards` is const and not constructed here, so its rows must be read before this runs.
void RewardsTablesCheck::Construct(const balance::BaseDataService& data, const RewardsConfig& rewards,
                                   const balance::DifficultyConfig& difficulty, const ItemsConfig& items) {
    balance::TableDiagnostics diagnostics;
    CheckRewards(data, rewards, difficulty, &items, diagnostics);
}

}  // namespace game::economy
