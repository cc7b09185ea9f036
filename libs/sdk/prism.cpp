/*
 * Fetches the remote configuration, caches it and resolves it into parameters for this player.
 * Initialize must run first, after the SDK's own initialisation, because FetchConfig and Activate
 * throw without it. FetchConfig refreshes the stored document or falls back to it. Activate works
 * from that stored document alone, combines it with the player's facts and earlier variants, and
 * reports the variants that apply.
 */
#include "libs/sdk/prism.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "engine/data/data_error.h"
#include "engine/log/log.h"
#include "libs/sdk/device_props.h"
#include "libs/sdk/log_texts.h"
#include "libs/sdk/orvane.h"
#include "libs/sdk/prism_api.h"
#include "libs/sdk/prism_checks.h"
#include "libs/sdk/prism_document.h"
#include "libs/sdk/prism_resolver.h"
#include "libs/sdk/sdk_runtime.h"
#include "libs/sdk/storage.h"
#include "libs/sdk/user_props.h"

namespace orvane_sdk {

Prism::Prism(Orvane& orvane, engine::random::IRandom& random) : _orvane(orvane), _random(random) {}

Prism::~Prism() = default;

void Prism::Initialize() {
    if (!_orvane.IsInitialized()) {
        engine::log::Error(log_texts::kPrismNeedsSdk);
        return;
    }
    // _api is set last, so it marks a completed Initialize; if loading the storage throws, a later
    // call can start again.
    if (_api) return;  // once per run: a second storage would lose the first one's waiting writes
    _storage = std::make_unique<PrismStorage>(_orvane.SdkStorage(), _orvane.Runtime());
    _storage->Initialize();
    _api =
        std::make_unique<PrismApi>(_orvane.Runtime(), _orvane.Runtime().Settings().remoteConfigOrigin, _orvane.Token());
}

bool Prism::Offline() const {
    return _orvane.Runtime().Settings().remoteConfigOrigin.empty() || _orvane.Token().empty();
}

// Throws when nothing is cached. The storage key is passed as the document's name.
engine::data::Document Prism::ReadCache() const {
    const auto text = _storage->GetFetchCache();
    if (!text) throw std::runtime_error(std::string(log_texts::kConfigCacheEmpty));
    return engine::data::Document::Parse(*text, Storage::Key(PrismStorage::kFetchCacheKey));
}

engine::tasks::Task<engine::data::Document> Prism::FetchConfig(int cacheDurationSeconds) {
    if (!_api) throw std::runtime_error(std::string(log_texts::kPrismNeedsSdk));
    const std::int64_t now = _orvane.Runtime().Clock().NowUnixMs();
    // With no saved time the age counts from 1970, so practically any cache duration has run out.
    const std::int64_t fetchedAt = _storage->GetFetchTime().value_or(0);
    // Whole seconds, truncated toward zero; a fetch time in the future counts as expired.
    const std::int64_t elapsed = (now - fetchedAt) / 1000;
    // A cache that no longer reads as a document (cut short, edited) is as good as none.
    bool hasCache = false;
    if (_storage->GetFetchCache()) {
        try {
            ConfigDocument::FromRecord(ReadCache().Root());
            hasCache = true;
        } catch (const engine::data::DataError& e) {
            engine::log::Error(log_texts::kConfigCacheUnreadable, e.what());
        }
    }
    // Fetched at 10,000 ms and read at 12,999 ms gives an elapsed time of 2, so a duration of 2
    // still uses the cache. A future fetch time gives zero or a negative age, which would pass the
    // duration test, hence the separate comparison.
    if (hasCache && now >= fetchedAt && cacheDurationSeconds >= elapsed) co_return ReadCache();

    if (Offline()) {
        engine::log::Info(log_texts::kConfigServiceOffline);
        // Offline the cache is used whatever its age; with none stored, ReadCache throws to the
        // caller.
        co_return ReadCache();
    }
    try {
        JsonAnswer answer = co_await _api->FetchConfig();
        // Checked whole before it replaces anything: a broken document keeps the old cache and time.
        ConfigDocument::FromRecord(answer.document.Root());
        try {
            // The body goes first: if saving it throws, the old fetch time stays untouched. A
            // failed save is only logged, and the caller still gets the new document.
            _storage->SaveFetchCache(answer.body);
            _storage->SaveFetchTime(_orvane.Runtime().Clock().NowUnixMs());
            _orvane.SdkStorage().Commit();
        } catch (const std::exception& e) {
            engine::log::Error(log_texts::kConfigCacheSaveFailed, e.what());
        }
        co_return engine::data::Document::Parse(answer.body, Storage::Key(PrismStorage::kFetchCacheKey));
    } catch (const engine::data::DataError& e) {
        engine::log::Error(log_texts::kConfigDocumentRefused, e.what());
    } catch (const std::exception& e) {
        engine::log::Error(log_texts::kConfigFetchFailed, e.what());
    }
    // Reached after a failed request or a refused document. An expired cache is still returned,
    // and without one this throws.
    co_return ReadCache();
}

PlayerFacts Prism::Facts() const {
    PlayerFacts facts;
    // Device properties go in first, so a user property of the same name replaces them. A device
    // property without a value keeps its key with an empty optional.
    for (auto& prop : _orvane.DeviceProps().GetPropsDictionary()) {
        std::optional<nlohmann::ordered_json> value;
        if (prop.value) value = nlohmann::ordered_json(*prop.value);
        facts.properties[std::string(prop.key)] = std::move(value);
    }
    for (const auto& [name, value] : _orvane.UserProps().UserProperties().items()) facts.properties[name] = value;
    facts.counters = _orvane.UserProps().EventCounters();
    return facts;
}

engine::tasks::Task<PrismConfig> Prism::Activate() {
    if (!_api) throw std::runtime_error(std::string(log_texts::kPrismNeedsSdk));
    const engine::data::Document cached = ReadCache();
    const ConfigDocument document = ConfigDocument::FromRecord(cached.Root());

    VariantMap prior = _storage->SavedVariants();
    // emplace keeps an existing entry, so saved variants win over pending ones: saved {7:1} with
    // pending {7:2, 9:3} gives {7:1, 9:3}.
    for (const auto& [e, v] : _storage->PendingVariants()) prior.emplace(e, v);
    const PriorAssignments assignments{prior, _storage->SkippedExperiments(), _storage->IsFirstLaunch()};
    Resolution resolution = ResolvePrism(document, Facts(), assignments, _random);

    // Recorded before the report is sent, so new exclusions do not depend on its delivery.
    for (int e : resolution.newExclusions) _storage->SetSkippedExperiment(e, true);

    // New pairs and those an earlier report did not deliver, while they still apply.
    VariantMap report = resolution.newAssignments;
    // A pending pair is repeated only if the same variant still applies: pending {4:1} is left out
    // once experiment 4 resolves to 2.
    for (const auto& [e, v] : _storage->PendingVariants()) {
        auto applied = resolution.applied.find(e);
        if (applied != resolution.applied.end() && applied->second == v) report.emplace(e, v);
    }
    if (!report.empty() && Offline()) {
        _storage->SetPendingVariants(report);  // sent once the service is configured
    } else if (!report.empty()) {
        // Stored as pending before the request, so a failed report is picked up by the next
        // Activate. The failure is only logged and the parameters are still returned.
        _storage->SetPendingVariants(report);
        try {
            auto& device = _orvane.DeviceProps();
            co_await _api->PushSelectedVariants(device.GetIDFA().value_or(""), device.GetIDFV().value_or(""),
                                                device.GetIDFM().value_or(""), report);
            _storage->SaveReportedVariants(report);
        } catch (const std::exception& e) {
            engine::log::Error(log_texts::kVariantReportFailed, e.what());
        }
    } else if (!_storage->PendingVariants().empty()) {
        // Nothing is left to report, so none of the pending pairs applies any more and they are
        // cleared.
        _storage->SetPendingVariants({});
    }
    co_return PrismConfig(std::move(resolution.parameters));
}

}  // namespace orvane_sdk
