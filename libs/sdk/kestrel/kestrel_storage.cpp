/*
 * Keeps the event and user-property queues in memory and mirrors them to the preferences store.
 * Initialize fills the queues through Load, which skips unreadable entries and restores the order.
 * After that each push or removal changes the queue at once and asks that queue's dispatcher for a
 * delayed write. A write stores the whole queue as one JSON object and commits, so it covers the
 * changes made up to the moment it runs.
 */
#include "libs/sdk/kestrel/kestrel_storage.h"

#include <algorithm>
#include <cstdint>

#include "engine/data/data_error.h"
#include "engine/log/log.h"
#include "engine/storage/stored_values.h"
#include "libs/sdk/kestrel/log_texts.h"
#include "libs/sdk/storage.h"

namespace orvane_sdk::kestrel {

// One dispatcher per queue, so a busy event queue does not cause user-property writes. Both are
// declared after the queues and so are destroyed before them.
KestrelStorage::KestrelStorage(Storage& storage, SdkRuntime& runtime)
    : _storage(storage),
      _eventsUpdatesDispatcher(runtime, kDebounceMs, kDebounceMs),
      _userPropsUpdatesDispatcher(runtime, kDebounceMs, kDebounceMs) {}

namespace {

// Keys that are the digits of a time, with "0"s in front.
bool IsQueueKey(std::string_view key) {
    // ToStoredJson writes keys without escaping, so only digits may enter a queue.
    return !key.empty() && std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The time in a key: its digits without the leading zeros.
std::int64_t KeyTime(std::string_view key) {
    std::int64_t t = 0;
    // Leading zeros leave t at 0, so "0017" gives 17. The check keeps t * 10 + 9 within range; a
    // longer number gives INT64_MAX and sorts as the newest.
    for (char c : key) {
        if (t > (INT64_MAX - 9) / 10) return INT64_MAX;
        t = t * 10 + (c - '0');
    }
    return t;
}

// Reads one stored queue in three steps: parse each member, sort, then push. `read` returns the
// entry and its time, or a negative time when the entry stores none. Only a DataError skips a
// single entry; other exceptions end the load. Pushing straight into the queue schedules no write.
template <class Data, class Read>
void Load(Storage& storage, const char* moduleKey, KestrelQueue<Data>& queue, Read&& read) {
    const auto document = storage.GetJsonObject(moduleKey);
    if (!document) return;
    struct Loaded {
        std::string key;
        Data data;
        std::int64_t order;
    };
    std::vector<Loaded> loaded;
    bool keptAside = false;
    const std::string fullKey = Storage::Key(moduleKey);
    for (const auto& [key, field] : document->Root().Members()) {
        try {
            if (!IsQueueKey(key)) throw engine::data::DataError(field.File(), field.Pointer(), "not a queue key");
            auto [data, order] = read(field);
            // Without a time of its own an entry is as old as its key says.
            if (order < 0) order = KeyTime(key);
            loaded.push_back({key, std::move(data), order});
        } catch (const engine::data::DataError& e) {
            // The next write of this queue replaces the stored value without the skipped entry.
            // The whole value is therefore copied to another key first, once per load however many
            // entries are bad.
            engine::log::Error(log_texts::kStoredEntryUnreadable, fullKey, key, e.Problem());
            if (!keptAside)
                engine::storage::CopyStoredValue(storage.Preferences(), fullKey, engine::storage::UnreadableKey(fullKey));
            keptAside = true;
        }
    }
    // Oldest first; of one millisecond's entries, the key with fewer leading zeros came first.
    std::stable_sort(loaded.begin(), loaded.end(), [](const Loaded& a, const Loaded& b) {
        // Times decide first; for equal times the shorter key wins, so "5" comes before "05" and
        // "05" before "005", the order in which UniqueKey hands them out.
        return a.order != b.order ? a.order < b.order : a.key.size() < b.key.size();
    });
    for (auto& l : loaded) {
        std::string json;
        if constexpr (std::is_same_v<Data, EventData>)
            json = StoredEventJson(l.data);
        else
            json = StoredUserPropJson(l.data);
        // The text is made above, before the data is moved away. Cap 0 means no limit, so loading
        // drops nothing; the first later push trims a longer queue.
        queue.Push(std::move(l.key), std::move(l.data), std::move(json), 0);
    }
}

}  // namespace

void KestrelStorage::Initialize() {
    Load(_storage, kEventsKey, _events, [](const engine::data::Field& f) {
        f.RejectUnknown({"Name", "Params", "Timestamp"});
        EventData e;
        e.Name = f.Get<std::string>("Name");
        const engine::data::Field params = f["Params"];
        // The throw lands in Load's catch, so an event with an array as Params costs only that
        // entry.
        if (!params.IsNull() && !params.IsObject())
            throw engine::data::DataError(params.File(), params.Pointer(), "expected an object or null");
        e.Params = params.IsNull() ? nlohmann::ordered_json() : params.JsonValue();
        e.Timestamp = f.Get<std::int64_t>("Timestamp");
        // Copied out first, so the pair does not read the event while moving from it.
        const std::int64_t order = e.Timestamp;
        return std::pair<EventData, std::int64_t>(std::move(e), order);
    });
    Load(_storage, kUserPropsKey, _userProps, [](const engine::data::Field& f) {
        f.RejectUnknown({"Name", "Value"});
        UserPropData p;
        p.Name = f.Get<std::string>("Name");
        p.Value = f["Value"].JsonValue();
                // A stored user property has no time, so -1 makes Load take the time from its key.
                return std::pair<UserPropData, std::int64_t>(std::move(p), -1);
    });
}

void KestrelStorage::Dropped(const char* queue, std::size_t count, std::size_t size, bool& warned) {
    // `size` is taken after the push. A queue at 100,000 entries drops one, takes the new one and
    // reports 100,000 again.
    if (count == 0 || warned) return;
    // Once per write window: a flood of events must not also flood the log.
    warned = true;
    engine::log::Warning(log_texts::kQueueFull, queue, size);
}

void KestrelStorage::PushEvent(std::string key, EventData eventData) {
    // The text must be made before eventData is moved into the queue.
    std::string json = StoredEventJson(eventData);
    const std::size_t dropped = _events.Push(std::move(key), std::move(eventData), std::move(json), kMaxEntries);
    Dropped("event", dropped, _events.Size(), _eventsDropWarned);
    DispatchEventsWrite();
}

// Keys that the queue has already dropped for lack of room are simply not found, so a batch that
// was on its way meanwhile can still be removed.
void KestrelStorage::RemoveEvents(const std::vector<std::string>& keys) {
    _events.Remove(keys);
    DispatchEventsWrite();
}

void KestrelStorage::PushUserProp(std::string key, std::string name, nlohmann::ordered_json value) {
    UserPropData prop{std::move(name), std::move(value)};
    std::string json = StoredUserPropJson(prop);
    const std::size_t dropped = _userProps.Push(std::move(key), std::move(prop), std::move(json), kMaxEntries);
    Dropped("user-property", dropped, _userProps.Size(), _userPropsDropWarned);
    DispatchUserPropsWrite();
}

void KestrelStorage::RemoveUserProps(const std::vector<std::string>& keys) {
    _userProps.Remove(keys);
    DispatchUserPropsWrite();
}

void KestrelStorage::DispatchEventsWrite() {
    // The text is built when the write runs, not when it is asked for. Clearing the flag here lets
    // the next window warn again.
    _eventsUpdatesDispatcher.Dispatch([this] {
        _storage.SetString(kEventsKey, _events.ToStoredJson());
        _storage.Commit();
        _eventsDropWarned = false;
    });
}

void KestrelStorage::DispatchUserPropsWrite() {
    _userPropsUpdatesDispatcher.Dispatch([this] {
        _storage.SetString(kUserPropsKey, _userProps.ToStoredJson());
        _storage.Commit();
        _userPropsDropWarned = false;
    });
}

// Both queues share one commit. Writes already waiting in the dispatchers are not cancelled, and
// the drop warnings are not reset.
void KestrelStorage::WriteNow() {
    _storage.SetString(kEventsKey, _events.ToStoredJson());
    _storage.SetString(kUserPropsKey, _userProps.ToStoredJson());
    _storage.Commit();
}

}  // namespace orvane_sdk::kestrel
