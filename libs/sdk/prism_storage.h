#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "libs/sdk/debounce_dispatcher.h"

namespace orvane_sdk {

class SdkRuntime;
class Storage;

// Experiment id -> variant id.
using VariantMap = std::map<int, int>;

// What the experiments client keeps across launches, each under the SDK prefix:
//   PRISM/FC   the last fetched document (JSON text)     PRISM/FT  its fetch time (Unix ms, decimal text)
//   PRISM/INFL 1 once the first launch has been seen     PRISM/SV  {"7": 70}: saved assignments
//   PRISM/SE   {"7": true}: experiments the player is excluded from
//   PRISM/PV   SV's shape: assignments made but not yet reported, applied and sent again next launch
// SV and SE are written 500 ms after their last change; PV at once, since it must outlive a kill.
// Unreadable stored values count as absent (kept aside with an error naming the key).
class PrismStorage {
public:
    static constexpr std::string_view kFetchCacheKey = "PRISM/FC";
    static constexpr std::string_view kFetchTimeKey = "PRISM/FT";
    static constexpr std::string_view kFirstLaunchKey = "PRISM/INFL";
    static constexpr std::string_view kSavedVariantsKey = "PRISM/SV";
    static constexpr std::string_view kSkippedExperimentsKey = "PRISM/SE";
    static constexpr std::string_view kPendingVariantsKey = "PRISM/PV";
    static constexpr int kDebounceMs = 500;

    PrismStorage(Storage& storage, SdkRuntime& runtime);

    // The first-launch flag, then the saved maps.
    void Initialize();
    bool IsFirstLaunch() const { return _isFirstLaunch; }

    // None when nothing is stored.
    std::optional<std::string> GetFetchCache() const;
    void SaveFetchCache(std::string_view documentJson);
    // None when nothing (or nothing readable) is stored.
    std::optional<std::int64_t> GetFetchTime() const;
    void SaveFetchTime(std::int64_t unixMs);

    // 0 when none.
    int GetSavedVariantId(int experimentId) const;
    void SaveVariant(int experimentId, int variantId);
    bool IsExperimentSkipped(int experimentId) const;
    void SetSkippedExperiment(int experimentId, bool isSkipped);
    const VariantMap& SavedVariants() const { return _savedVariants; }
    const std::map<int, bool>& SkippedExperiments() const { return _skippedExperiments; }

    const VariantMap& PendingVariants() const { return _pendingVariants; }
    void SetPendingVariants(VariantMap pending);
    // Reported pairs move from pending to saved in one durable step (SV written, PV cleared,
    // committed), so a kill between the two can neither lose them nor make them roll again.
    void SaveReportedVariants(const VariantMap& reported);

private:
    VariantMap ReadVariantMap(std::string_view key) const;
    void WriteSavedVariants();
    void WriteSkippedExperiments();

    Storage& _storage;
    bool _isFirstLaunch = false;
    VariantMap _savedVariants;
    std::map<int, bool> _skippedExperiments;
    VariantMap _pendingVariants;
    DebounceDispatcher _savedVariantsDispatcher;
    DebounceDispatcher _skippedExperimentsDispatcher;
};

}  // namespace orvane_sdk
