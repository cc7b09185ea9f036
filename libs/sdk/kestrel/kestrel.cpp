/*
 * Queues events and user properties in storage and sends them to the collector in batches.
 * TrackEvent and SetUserProperty only add to the queues; CollectingLoop, started by Initialize,
 * runs one CollectionPass after another, and a pass sends up to one batch from each queue side by
 * side. The error counter links the two: a pass sets it and the loop reads it to choose the wait.
 * Initialize must come first, as the queueing calls do nothing until the storage exists.
 */
#include "libs/sdk/kestrel/kestrel.h"

#include <algorithm>
#include <array>
#include <chrono>

#include "engine/log/log.h"
#include "engine/random/os_entropy.h"
#include "engine/random/random.h"
#include "engine/tasks/when_all.h"
#include "libs/sdk/device_props.h"
#include "libs/sdk/kestrel/log_texts.h"
#include "libs/sdk/orvane.h"
#include "libs/sdk/sdk_runtime.h"
#include "libs/sdk/user_props.h"

namespace orvane_sdk::kestrel {

namespace {

std::uint64_t EntropySeed() {
    std::array<std::uint8_t, 8> bytes{};
    try {
        engine::random::FillFromOsEntropy(bytes);
    } catch (const std::exception&) {
        // Jitter only spreads retries: any seed serves.
        return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    }
    std::uint64_t seed = 0;
    for (auto b : bytes) seed = (seed << 8) | b;
    return seed;
}

// A missing value becomes "" here but null in TextOrNull, which serves the user properties.
nlohmann::ordered_json TextOrEmpty(const std::optional<std::string>& value) {
    return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json("");
}
nlohmann::ordered_json TextOrNull(const std::optional<std::string>& value) {
    return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json();
}

// The object's text without its closing brace, so more fields can follow.
std::string Open(const nlohmann::ordered_json& object) {
    std::string text = JsonText(object);
    text.pop_back();
    return text;
}

}  // namespace

Kestrel::Kestrel(Orvane& sdk) : _sdk(sdk), _jitter(EntropySeed()) {}
Kestrel::~Kestrel() = default;

// 0 errors wait 4000 ms, 1 waits 8000, and from 5 on it stays at 24000; a negative count is taken
// as 0.
double Kestrel::BaseWaitMs(int errorsCounter) {
    return std::min(std::max(errorsCounter, 0), 5) * 4000.0 + 4000.0;
}

void Kestrel::Initialize() {
    if (!_sdk.IsInitialized()) {
        engine::log::Error(log_texts::kRequiresInitialization);
        return;
    }
    // The storage doubles as the mark of an earlier call: without this test a second Initialize
    // would start a second loop.
    if (_storage) return;
    _storage = std::make_unique<KestrelStorage>(_sdk.SdkStorage(), _sdk.Runtime());
    _storage->Initialize();
    const auto& settings = _sdk.Runtime().Settings();
    // Has to follow the storage's creation, since SetUserProperty returns at once without it.
    SetUserProperty("__last_session__", _sdk.Runtime().Clock().NowUnixMs());
    // Offline keeps the storage, so events and properties are still queued, but no loop runs to
    // send them.
    if (settings.collectorOrigin.empty() || _sdk.Token().empty()) {
        engine::log::Info(log_texts::kOffline);
        return;
    }
    _api = std::make_unique<KestrelApi>(_sdk.Runtime(), settings.collectorOrigin, _sdk.Token());
    _tasks.Run(CollectingLoop());
}

void Kestrel::TrackEvent(std::string eventName, nlohmann::ordered_json eventParams) {
    if (!_storage) return;
    const std::int64_t now = _sdk.Runtime().Clock().NowUnixMs();
    // Parameters that are not an object are stored as null, and EventsBody sends them as null.
    if (!eventParams.is_object()) eventParams = nullptr;
    _sdk.UserProps().TrackEvent(eventName);
    std::string key = _storage->UniqueEventKey(now);
    _storage->PushEvent(std::move(key), EventData{std::move(eventName), std::move(eventParams), now});
}

void Kestrel::SetUserProperty(std::string propName, nlohmann::ordered_json propValue) {
    if (!_storage) return;
    const std::int64_t now = _sdk.Runtime().Clock().NowUnixMs();
    std::string key = _storage->UniqueUserPropKey(now);
    // Passed without a move, as the call below still needs both.
    _storage->PushUserProp(std::move(key), propName, propValue);
    _sdk.UserProps().SetUserProperty(std::move(propName), std::move(propValue));
}

nlohmann::ordered_json Kestrel::CommonFields() {
    DeviceProps& device = _sdk.DeviceProps();
    nlohmann::ordered_json common = nlohmann::ordered_json::object();
    common["platform"] = TextOrEmpty(device.GetOS());
    common["idfa"] = TextOrEmpty(device.GetIDFA());
    common["idfv"] = TextOrEmpty(device.GetIDFV());
    common["idfm"] = TextOrEmpty(device.GetIDFM());
    common["appsflyer_uid"] = device.GetAFID();
    return common;
}

std::string Kestrel::EventsBody(std::size_t limit) {
    DeviceProps& device = _sdk.DeviceProps();
    nlohmann::ordered_json head = CommonFields();
    head["app_version"] = TextOrEmpty(device.GetAppVersion());
    head["os_version"] = TextOrEmpty(device.GetOSVersion());
    std::string body = Open(head);
    body += ",\"events\":[";
    const auto& entries = _storage->Events().Entries();
    const std::size_t n = std::min(limit, entries.size());
    // 96 bytes per event is only an estimate to save regrowth; a longer body still fits.
    body.reserve(body.size() + n * 96);
    for (std::size_t i = 0; i < n; ++i) {
        const EventData& e = entries[i].data;
        if (i) body += ',';
        body += "{\"event_name\":";
        body += JsonText(e.Name);
        body += ",\"event_params\":";
        body += e.Params.is_object() ? JsonText(e.Params) : std::string("null");
        body += ",\"event_time_ms\":";
        body += std::to_string(e.Timestamp);
        body += '}';
    }
    // Closes the array and the object that Open left open.
    body += "]}";
    return body;
}

std::string Kestrel::UserPropsBody(std::size_t limit) {
    static constexpr const char* kDeviceFields[] = {"__app_version__", "__device_type__", "__device_vendor__",
                                                     "__device_country__", "__device_locale__", "__os_version__",
                                                     "__geo_city__", "__geo_country__"};
    DeviceProps& device = _sdk.DeviceProps();
    nlohmann::ordered_json properties = nlohmann::ordered_json::object();
    const auto& entries = _storage->UserProps().Entries();
    const std::size_t n = std::min(limit, entries.size());
    // Several entries of one name collapse into one field, holding the value of the last in the
    // list.
    for (std::size_t i = 0; i < n; ++i) properties[entries[i].data.Name] = entries[i].data.Value;
    // The device's own facts win over a property of the same name.
    for (const char* field : kDeviceFields) properties.erase(field);
    properties["__app_version__"] = TextOrNull(device.GetAppVersion());
    properties["__device_type__"] = TextOrNull(device.GetDeviceType());
    properties["__device_vendor__"] = TextOrNull(device.GetDeviceVendor());
    properties["__device_country__"] = TextOrNull(device.GetDeviceCountryCode());
    properties["__device_locale__"] = TextOrNull(device.GetDeviceLocaleCode());
    properties["__os_version__"] = TextOrNull(device.GetOSVersion());
    properties["__geo_city__"] = TextOrNull(device.GetCity());
    properties["__geo_country__"] = TextOrNull(device.GetCountry());
    nlohmann::ordered_json body = CommonFields();
    body["user_properties"] = std::move(properties);
    return JsonText(body);
}

engine::tasks::Task<void> Kestrel::CollectingLoop() {
    _collectingRunning = true;
    auto& scheduler = _sdk.Runtime().Loop().Tasks();
    for (;;) {
        bool backlog = false;
        try {
            backlog = co_await CollectionPass();
        } catch (const std::exception& e) {
            engine::log::Info(log_texts::kCollectFailed, "a pass", e.what());
            // The pass threw before it reached its own count, so the failure is counted here.
            ++_collectingErrorsCounter;
        }
        // More entries are waiting, so the next pass comes a frame later without the 4-second
        // wait. If the events left a backlog but the properties failed, the counter is above 0 and
        // the wait applies.
        if (backlog && _collectingErrorsCounter == 0) {
            co_await scheduler.NextFrame();
            continue;
        }
        double waitMs = BaseWaitMs(_collectingErrorsCounter);
        if (_collectingErrorsCounter > 0) {
            // Spreads the retries of many devices after an outage.
            const std::uint64_t k = engine::random::UniformBelow(_jitter, std::uint64_t{1} << 24);
            // Adds from 0 to just under a quarter: after 1 error, 8000 ms becomes 8000 to below
            // 10000.
            waitMs += waitMs * 0.25 * (static_cast<double>(k) / static_cast<double>(std::uint64_t{1} << 24));
        }
        co_await scheduler.DelaySeconds(waitMs / 1000.0, engine::tasks::TimeKind::Unscaled);
    }
}

engine::tasks::Task<void> Kestrel::EventsPart(bool& ok, bool& backlog) {
    const auto& entries = _storage->Events().Entries();
    const std::size_t n = std::min(kMaxBatch, entries.size());
    std::vector<std::string> keys;
    keys.reserve(n);
    // The keys are copied before the await, because events tracked while the request runs can
    // change the list; only those sent are then removed.
    for (std::size_t i = 0; i < n; ++i) keys.push_back(entries[i].key);
    const bool capped = entries.size() > n;
    std::string body = EventsBody(n);
    const CollectResult result = co_await _api->TryCollectEvents(std::move(body), n);
    // Only Retry keeps the batch. One that is neither accepted nor to be retried is removed too,
    // so it cannot block the queue, but it still counts as a failure through `ok`.
    if (result != CollectResult::Retry) _storage->RemoveEvents(keys);
    ok = result == CollectResult::Accepted;
    backlog = ok && capped;
}

// Works as EventsPart does, on the user properties; entries that share a name are removed by their
// own keys.
engine::tasks::Task<void> Kestrel::UserPropsPart(bool& ok, bool& backlog) {
    const auto& entries = _storage->UserProps().Entries();
    const std::size_t n = std::min(kMaxBatch, entries.size());
    std::vector<std::string> keys;
    keys.reserve(n);
    for (std::size_t i = 0; i < n; ++i) keys.push_back(entries[i].key);
    const bool capped = entries.size() > n;
    std::string body = UserPropsBody(n);
    const CollectResult result = co_await _api->TryCollectUserProps(std::move(body), n);
    if (result != CollectResult::Retry) _storage->RemoveUserProps(keys);
    ok = result == CollectResult::Accepted;
    backlog = ok && capped;
}

engine::tasks::Task<bool> Kestrel::CollectionPass() {
    // The parts write their results into these through references, so they must live until WhenAll
    // is done. They start as success, so an empty queue does not count as a failure.
    bool eventsOk = true, eventsBacklog = false, propsOk = true, propsBacklog = false;
    std::vector<engine::tasks::Task<void>> parts;
    if (!_storage->Events().Empty()) parts.push_back(EventsPart(eventsOk, eventsBacklog));
    if (!_storage->UserProps().Empty()) parts.push_back(UserPropsPart(propsOk, propsBacklog));
    co_await engine::tasks::WhenAll(std::move(parts));
    // Counts passes, not requests: if both parts fail the counter goes up by one, and a single
    // pass without a failure sets it back to 0.
    if (eventsOk && propsOk)
        _collectingErrorsCounter = 0;
    else
        ++_collectingErrorsCounter;
    co_return eventsBacklog || propsBacklog;
}

}  // namespace orvane_sdk::kestrel
