#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/di/inject.h"
#include "engine/tasks/task.h"
#include "libs/sdk/kestrel/kestrel_api.h"
#include "libs/sdk/kestrel/kestrel_storage.h"

namespace orvane_sdk {
class Orvane;
}

namespace orvane_sdk::kestrel {

// The SDK's event collector: queues events and user-property changes persistently and ships
// them to the collector service in a loop, removing only what the service accepted.
//
//   pass: snapshot the oldest <= 500 entries of each queue -> both requests at once -> per part:
//         2xx: remove exactly the snapshot's keys (entries queued meanwhile stay)
//         3xx/408/429/5xx/no answer: keep them;  other 4xx: drop that batch (an error)
//   wait: 4 s after a good pass, none while a capped batch left more behind;
//         after n bad passes in a row min(n, 5) * 4 s + 4 s, plus 0-25 % jitter
//
// One object of the project-wide container. Offline (queue kept, nothing sent) while the SDK has
// no token or no collector origin.
class Kestrel {
public:
    static constexpr std::size_t kMaxBatch = 500;
    using Inject = engine::di::Inject<Orvane&>;

    explicit Kestrel(Orvane& sdk);
    ~Kestrel();
    Kestrel(const Kestrel&) = delete;
    Kestrel& operator=(const Kestrel&) = delete;

    // Needs the SDK initialised; otherwise logs an error and does nothing.
    void Initialize();
    void TrackEvent(std::string eventName, nlohmann::ordered_json eventParams = nullptr);
    void SetUserProperty(std::string propName, nlohmann::ordered_json propValue);

    bool IsInitialized() const { return static_cast<bool>(_storage); }
    bool IsCollecting() const { return _collectingRunning; }
    int CollectingErrorsCounter() const { return _collectingErrorsCounter; }
    // Null before Initialize.
    KestrelStorage* GetStorage() const { return _storage.get(); }
    // The jitter's private generator, seeded from the system unless a test fixes it.
    void SeedJitter(std::uint64_t seed) { _jitter.seed(seed); }

    // The wait after a pass, in milliseconds, before jitter.
    static double BaseWaitMs(int errorsCounter);

    // The request bodies of the oldest `limit` entries, as sent.
    std::string EventsBody(std::size_t limit);
    std::string UserPropsBody(std::size_t limit);

private:
    engine::tasks::Task<void> CollectingLoop();
    // Whether a good part left entries behind because its batch was capped.
    engine::tasks::Task<bool> CollectionPass();
    engine::tasks::Task<void> EventsPart(bool& ok, bool& backlog);
    engine::tasks::Task<void> UserPropsPart(bool& ok, bool& backlog);
    nlohmann::ordered_json CommonFields();

    Orvane& _sdk;
    int _collectingErrorsCounter = 0;
    bool _collectingRunning = false;
    std::unique_ptr<KestrelApi> _api;
    std::unique_ptr<KestrelStorage> _storage;
    std::mt19937_64 _jitter;
    engine::tasks::TaskScope _tasks;  // last: the loop goes before what it uses
};

}  // namespace orvane_sdk::kestrel
