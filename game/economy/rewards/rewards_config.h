#pragma once
#include <array>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/field.h"
#include "engine/di/inject.h"
#include "game/balance/base_data_service.h"
#include "game/balance/table_diagnostics.h"
#include "game/model/reward.h"

namespace game::economy {

// One row of the "Rewards" table.
struct RewardParameters {
    std::string Id;
    std::optional<std::string> ViewName;
    std::string Type;
    std::vector<std::string> ComponentsIds;
    int MinAmount = 0;
    int MaxAmount = 0;
    std::size_t Line = 0;  // in the table, for messages; 0 when designer-set
};

struct RewardsClassParameters {
    std::string RewardView;  // the pooled view template of the kind
    std::vector<RewardParameters> RewardsParameters;
};

// The view template of each reward kind, and the rows of the "Rewards" table sorted by kind:
//   {"_rewards": {"CurrencyReward": {"RewardView": "templates/reward_view.json"},
//                 "ItemReward": {...}, "ComplexReward": {...}, "RandomReward": {...}}}
// All four kinds are required; "RewardsParameters" (designer-set rows) is optional and replaced
// by the table's rows when the table has any.
class RewardsConfig {
public:
    static constexpr std::string_view RewardsTag = "Rewards";
    static constexpr std::string_view RewardIdTag = "ID";
    static constexpr std::string_view RewardViewTag = "View";
    static constexpr std::string_view RewardTypeTag = "Type";
    static constexpr std::string_view RewardComponentsTag = "Components";
    static constexpr std::string_view RewardMinAmountTag = "Min";
    static constexpr std::string_view RewardMaxAmountTag = "Max";
    static constexpr std::array<std::string_view, 4> kKindNames = {"CurrencyReward", "ItemReward", "ComplexReward",
                                                                   "RandomReward"};

    using ConstructInject = engine::di::Inject<balance::BaseDataService&>;

    RewardsConfig();
    static RewardsConfig FromRecord(const engine::data::Field& root);
    static RewardsConfig LoadFromFile(const std::filesystem::path& path);

    // Reads the table's rows. A row whose Type names no kind is a table error (at start-up the
    // first error stops it); it goes to the previous row's kind when the diagnostics collect.
    void Construct(const balance::BaseDataService& baseDataService);
    void Construct(const balance::BaseDataService& baseDataService, balance::TableDiagnostics& diagnostics);

    // Null when the kind has no view.
    const std::string* GetRewardView(const model::Reward& reward) const { return GetRewardView(reward.KindName()); }
    const std::string* GetRewardView(std::string_view kindName) const;
    const std::vector<RewardParameters>* GetRewardsParameters(const model::Reward& reward) const {
        return GetRewardsParameters(reward.KindName());
    }
    const std::vector<RewardParameters>* GetRewardsParameters(std::string_view kindName) const;
    // The row with this id when exactly one kind has it (its first such row); null otherwise.
    const RewardParameters* GetRewardParameters(std::string_view rewardId) const;
    // How many kinds have a row with this id (0: none, 2 or more: ambiguous).
    int KindsWithRow(std::string_view rewardId) const;

    const std::array<RewardsClassParameters, 4>& Rewards() const { return _rewards; }

private:
    std::array<RewardsClassParameters, 4> _rewards;  // in kKindNames order
};

}  // namespace game::economy
