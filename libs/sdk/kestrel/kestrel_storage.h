#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "libs/sdk/debounce_dispatcher.h"
#include "libs/sdk/kestrel/kestrel_queue.h"

namespace orvane_sdk {
class SdkRuntime;
class Storage;
}  // namespace orvane_sdk

namespace orvane_sdk::kestrel {

// The two queues and their keys, "KESTREL/ED" and "KESTREL/UP". Each write runs 500 ms after the
// last change of its queue, or 500 ms after its first unsaved change when changes never pause,
// and commits the store at once, so a killed process loses at most the changes of its last half
// second (not everything since the game last saved its preferences, nor a whole steady stream).
class KestrelStorage {
public:
    static constexpr const char* kEventsKey = "KESTREL/ED";
    static constexpr const char* kUserPropsKey = "KESTREL/UP";
    static constexpr int kDebounceMs = 500;
    // Beyond this many entries a queue drops its oldest.
    static constexpr std::size_t kMaxEntries = 100'000;

    KestrelStorage(Storage& storage, SdkRuntime& runtime);

    // Both queues from storage, oldest first; an unreadable entry is left out (with an error) and
    // the good ones stay.
    void Initialize();

    const KestrelQueue<EventData>& Events() const { return _events; }
    const KestrelQueue<UserPropData>& UserProps() const { return _userProps; }

    void PushEvent(std::string key, EventData eventData);
    void RemoveEvents(const std::vector<std::string>& keys);
    void PushUserProp(std::string key, std::string name, nlohmann::ordered_json value);
    void RemoveUserProps(const std::vector<std::string>& keys);

    std::string UniqueEventKey(std::int64_t unixMs) const { return _events.UniqueKey(unixMs); }
    std::string UniqueUserPropKey(std::int64_t unixMs) const { return _userProps.UniqueKey(unixMs); }

    // Writes both queues now (tests, benchmarks).
    void WriteNow();

private:
    void DispatchEventsWrite();
    void DispatchUserPropsWrite();
    void Dropped(const char* queue, std::size_t count, std::size_t size, bool& warned);

    Storage& _storage;
    KestrelQueue<EventData> _events;
    KestrelQueue<UserPropData> _userProps;
    bool _eventsDropWarned = false;
    bool _userPropsDropWarned = false;
    DebounceDispatcher _eventsUpdatesDispatcher;
    DebounceDispatcher _userPropsUpdatesDispatcher;
};

}  // namespace orvane_sdk::kestrel
