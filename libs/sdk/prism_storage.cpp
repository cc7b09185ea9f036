/*
 * Stores experiment assignments, exclusions and the fetched document as text through Storage.
 * Initialize loads the three maps and has to run before the lookups mean anything; from then on
 * these are answered from memory, while the fetch cache and its time are read from storage on each
 * call. Map changes reach memory first, then are written as a whole map, either through a
 * dispatcher or at once.
 */
#include "libs/sdk/prism_storage.h"

#include <charconv>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/data/data_error.h"
#include "engine/log/log.h"
#include "engine/storage/stored_values.h"
#include "libs/sdk/log_texts.h"
#include "libs/sdk/storage.h"

namespace orvane_sdk {
namespace {

// The whole text must be one decimal int: "12" gives 12, while "12a", "+5", an empty text or a
// number too large for int gives none.
std::optional<int> ParseId(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

std::string Dump(const nlohmann::ordered_json& j) { return j.dump(); }

}  // namespace

PrismStorage::PrismStorage(Storage& storage, SdkRuntime& runtime)
    : _storage(storage),
      _savedVariantsDispatcher(runtime, kDebounceMs),
      _skippedExperimentsDispatcher(runtime, kDebounceMs) {}

void PrismStorage::Initialize() {
    // Read before it is set, since the write below makes the same check true on the next launch.
    if (!_storage.GetBool(kFirstLaunchKey)) {
        _isFirstLaunch = true;
        _storage.SetBoot(kFirstLaunchKey, true);
    }
    _savedVariants = ReadVariantMap(kSavedVariantsKey);
    _pendingVariants = ReadVariantMap(kPendingVariantsKey);
    _skippedExperiments.clear();
    if (const auto document = _storage.GetJsonObject(kSkippedExperimentsKey)) {
        for (const auto& [name, value] : document->Root().Members()) {
            const auto id = ParseId(name);
            // One bad entry is reported and passed over; the rest of the object still loads.
            if (!id || !value.IsBool()) {
                engine::log::Error(log_texts::kStoredEntryUnreadable, Storage::Key(kSkippedExperimentsKey),
                                   value.Pointer() + ": expected an experiment id and true or false");
                continue;
            }
            _skippedExperiments[*id] = value.AsBool();
        }
    }
}

VariantMap PrismStorage::ReadVariantMap(std::string_view key) const {
    VariantMap map;
    const auto document = _storage.GetJsonObject(key);
    if (!document) return map;
    for (const auto& [name, value] : document->Root().Members()) {
        const auto id = ParseId(name);
        // Stays empty when AsInt throws, so a bad value and a bad id end in the same error branch
        // below.
        std::optional<int> variant;
        try {
            variant = value.AsInt<int>();
        } catch (const engine::data::DataError&) {}
        if (!id || !variant) {
            engine::log::Error(log_texts::kStoredEntryUnreadable, Storage::Key(key),
                               value.Pointer() + ": expected an experiment id and a variant id");
            continue;
        }
        map[*id] = *variant;
    }
    return map;
}

std::optional<std::string> PrismStorage::GetFetchCache() const {
    if (!_storage.HasKey(kFetchCacheKey)) return std::nullopt;
    std::string text = _storage.GetString(kFetchCacheKey);
    // An empty text counts as no cache, which also covers a stored value that is not text, since
    // GetString returns it as empty.
    if (text.empty()) return std::nullopt;
    return text;
}

void PrismStorage::SaveFetchCache(std::string_view documentJson) { _storage.SetString(kFetchCacheKey, documentJson); }

std::optional<std::int64_t> PrismStorage::GetFetchTime() const {
    if (!_storage.HasKey(kFetchTimeKey)) return std::nullopt;
    const std::string text = _storage.GetString(kFetchTimeKey);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Digits followed by anything else are refused too, so a damaged time is never taken for a
    // shorter, valid one.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        engine::log::Error(log_texts::kStoredEntryUnreadable, Storage::Key(kFetchTimeKey),
                           "expected milliseconds as decimal text, found \"" + text.substr(0, 40) + "\"");
        return std::nullopt;
    }
    return value;
}

void PrismStorage::SaveFetchTime(std::int64_t unixMs) { _storage.SetString(kFetchTimeKey, std::to_string(unixMs)); }

int PrismStorage::GetSavedVariantId(int experimentId) const {
    auto it = _savedVariants.find(experimentId);
    return it == _savedVariants.end() ? 0 : it->second;
}

void PrismStorage::SaveVariant(int experimentId, int variantId) {
    _savedVariants[experimentId] = variantId;
    // The JSON is built when the write runs, not here: SaveVariant(7, 70) and then SaveVariant(8,
    // 81) within 500 ms end in one write of {"7":70,"8":81}.
    _savedVariantsDispatcher.Dispatch([this] { WriteSavedVariants(); });
}

bool PrismStorage::IsExperimentSkipped(int experimentId) const {
    auto it = _skippedExperiments.find(experimentId);
    return it != _skippedExperiments.end() && it->second;
}

void PrismStorage::SetSkippedExperiment(int experimentId, bool isSkipped) {
    _skippedExperiments[experimentId] = isSkipped;
    _skippedExperimentsDispatcher.Dispatch([this] { WriteSkippedExperiments(); });
}

void PrismStorage::SetPendingVariants(VariantMap pending) {
    _pendingVariants = std::move(pending);
    // No pending pairs means no key at all; a missing key reads back as an empty map.
    if (_pendingVariants.empty()) {
        _storage.DeleteKey(kPendingVariantsKey);
    } else {
        nlohmann::ordered_json j = nlohmann::ordered_json::object();
        for (const auto& [e, v] : _pendingVariants) j[std::to_string(e)] = v;
        _storage.SetString(kPendingVariantsKey, Dump(j));
    }
    _storage.Commit();
}

void PrismStorage::SaveReportedVariants(const VariantMap& reported) {
    for (const auto& [e, v] : reported) _savedVariants[e] = v;
    // Written directly, not through the dispatcher: the pending copy is deleted next, and a
    // delayed write would miss that commit. The call after it clears every pending pair, not just
    // those in `reported`, so pass all that must be kept.
    WriteSavedVariants();
    SetPendingVariants({});  // commits both
}

void PrismStorage::WriteSavedVariants() {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    // The map runs in ascending number order and ordered_json keeps it, so 7 is written before 10.
    for (const auto& [e, v] : _savedVariants) j[std::to_string(e)] = v;
    _storage.SetString(kSavedVariantsKey, Dump(j));
}

void PrismStorage::WriteSkippedExperiments() {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    for (const auto& [e, s] : _skippedExperiments) j[std::to_string(e)] = s;
    _storage.SetString(kSkippedExperimentsKey, Dump(j));
}

}  // namespace orvane_sdk
