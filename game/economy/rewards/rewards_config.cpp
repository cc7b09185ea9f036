/*
 * Keeps the view template and the rows of each reward kind in one array, indexed by the position
 * of the kind's name in kKindNames. FromRecord fills views and designer-set rows from a document;
 * Construct then swaps the rows for those of the balance table and leaves the views alone. Lookups
 * by kind go through KindIndex, while lookups by reward id search all kinds. The pointers handed
 * out lead into this object, so they last no longer than it does.
 */
#include "game/economy/rewards/rewards_config.h"

#include <algorithm>

#include "engine/data/document.h"
#include "game/balance/table_reader.h"

namespace game::economy {

namespace {

// The position found here doubles as the index into _rewards, so reordering kKindNames moves the
// slots with it. The match is exact, including case.
std::optional<std::size_t> KindIndex(std::string_view kindName) {
    const auto& names = RewardsConfig::kKindNames;
    const auto it = std::find(names.begin(), names.end(), kindName);
    if (it == names.end()) return std::nullopt;
    return static_cast<std::size_t>(it - names.begin());
}

// Cuts at each bar, trims spaces (not tabs) and drops empty pieces, so "a | |b" gives "a" and "b".
// Order and duplicates are kept.
std::vector<std::string> SplitComponents(std::string_view text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        // After the last bar find answers npos, which min turns into the end of the text. The
        // start then becomes size + 1, and that ends the loop.
        const std::size_t bar = std::min(text.find('|', start), text.size());
        std::string_view piece = text.substr(start, bar - start);
        while (!piece.empty() && piece.front() == ' ') piece.remove_prefix(1);
        while (!piece.empty() && piece.back() == ' ') piece.remove_suffix(1);
        if (!piece.empty()) parts.emplace_back(piece);
        start = bar + 1;
    }
    return parts;
}

RewardParameters ParametersFromRecord(const engine::data::Field& record, std::string_view kind) {
    record.RejectUnknown({"Id", "ViewName", "ComponentsIds", "MinAmount", "MaxAmount"});
    RewardParameters p;
    p.Id = record.Get<std::string>("Id");
    if (p.Id.empty()) record["Id"].Fail("a reward row needs an id");
    if (auto view = record.Find("ViewName")) p.ViewName = view->AsString();
    p.Type = std::string(kind);
    if (auto components = record.Find("ComponentsIds"))
        for (const auto& c : components->Elements()) p.ComponentsIds.push_back(c.AsString());
    const auto nonNegative = engine::data::NonNegative<int>();
    p.MinAmount = record.GetOr<int>("MinAmount", 0, nonNegative);
    p.MaxAmount = record.GetOr<int>("MaxAmount", 0, nonNegative);
    return p;
}

}  // namespace

RewardsConfig::RewardsConfig() = default;

RewardsConfig RewardsConfig::FromRecord(const engine::data::Field& root) {
    root.RejectUnknown({"_rewards"});
    const engine::data::Field map = root["_rewards"];
    map.RejectUnknown({kKindNames[0], kKindNames[1], kKindNames[2], kKindNames[3]});
    RewardsConfig config;
    for (std::size_t i = 0; i < kKindNames.size(); ++i) {
        // Every kind needs its view: a granted reward of a kind without one could not be shown.
        const engine::data::Field kind = map[kKindNames[i]];
        kind.RejectUnknown({"RewardView", "RewardsParameters"});
        const engine::data::Field view = kind["RewardView"];
        config._rewards[i].RewardView = view.AsString();
        if (config._rewards[i].RewardView.empty()) view.Fail("a reward kind needs a view template");
        if (auto list = kind.Find("RewardsParameters"))
            for (const auto& entry : list->Elements())
                config._rewards[i].RewardsParameters.push_back(ParametersFromRecord(entry, kKindNames[i]));
    }
    return config;
}

RewardsConfig RewardsConfig::LoadFromFile(const std::filesystem::path& path) {
    return FromRecord(engine::data::Document::Load(path).Root());
}

void RewardsConfig::Construct(const balance::BaseDataService& baseDataService) {
    balance::TableDiagnostics diagnostics;
    Construct(baseDataService, diagnostics);
}

void RewardsConfig::Construct(const balance::BaseDataService& baseDataService,
                              balance::TableDiagnostics& diagnostics) {
    const balance::TableReader table(baseDataService, diagnostics);
    const auto keys = table.Keys(RewardsTag, RewardIdTag);
    if (keys.empty()) return;
    // All kinds are emptied before the first row is read, so designer-set rows never mix with
    // table rows, even for a kind the table does not mention.
    for (auto& kind : _rewards) kind.RewardsParameters.clear();
    // The kind of the last row whose Type was recognised; it decides where a row with an unknown
    // Type goes.
    std::optional<std::size_t> current;
    for (const auto* key : keys) {
        const std::string type = table.Text(*key, RewardTypeTag).value_or("");
        if (auto index = KindIndex(type)) {
            current = index;
        } else {
            auto issue = balance::TableIssue::About(std::string(RewardsTag),
                                                    "no kind of reward is called \"" + type +
                                                        "\" (CurrencyReward, ItemReward, ComplexReward, RandomReward)");
            issue.AtRow(key->Value(), key->Origin().line).AtColumn(std::string(RewardTypeTag)).WithText(type);
            diagnostics.Error(std::move(issue));
            // With no recognised row above it, there is no kind to join and the row is dropped.
            // Otherwise it is filed under that kind but keeps its own Type text, so
            // RewardsService::Construct finds the row and builds nothing from it.
            if (!current) continue;
        }
        RewardParameters p;
        p.Id = key->Value();
        // An empty cell leaves ViewName unset, the same as no cell at all.
        if (auto view = table.Text(*key, RewardViewTag); view && !view->empty()) p.ViewName = std::move(*view);
        p.Type = type;
        if (auto components = table.Text(*key, RewardComponentsTag)) p.ComponentsIds = SplitComponents(*components);
        p.MinAmount = table.Int(*key, RewardMinAmountTag);
        p.MaxAmount = table.Int(*key, RewardMaxAmountTag);
        p.Line = key->Origin().line;
        _rewards[*current].RewardsParameters.push_back(std::move(p));
    }
}

// Null covers both an unknown kind name and a kind whose view was never filled in, as in a
// default-constructed config.
const std::string* RewardsConfig::GetRewardView(std::string_view kindName) const {
    auto index = KindIndex(kindName);
    if (!index || _rewards[*index].RewardView.empty()) return nullptr;
    return &_rewards[*index].RewardView;
}

const std::vector<RewardParameters>* RewardsConfig::GetRewardsParameters(std::string_view kindName) const {
    auto index = KindIndex(kindName);
    return index ? &_rewards[*index].RewardsParameters : nullptr;
}

// Counts kinds, not rows: an id used twice among the item rows counts as 1, while one item row and
// one bundle row with the same id count as 2.
int RewardsConfig::KindsWithRow(std::string_view rewardId) const {
    int kinds = 0;
    for (const auto& kind : _rewards)
        if (std::any_of(kind.RewardsParameters.begin(), kind.RewardsParameters.end(),
                        [&](const RewardParameters& p) { return p.Id == rewardId; }))
            ++kinds;
    return kinds;
}

// An id shared by two kinds is refused rather than settled by kind order. The pointer leads into a
// row list that Construct clears and refills, so do not hold it across that call.
const RewardParameters* RewardsConfig::GetRewardParameters(std::string_view rewardId) const {
    if (KindsWithRow(rewardId) != 1) return nullptr;
    for (const auto& kind : _rewards)
        for (const auto& p : kind.RewardsParameters)
            if (p.Id == rewardId) return &p;
    return nullptr;
}

}  // namespace game::economy
