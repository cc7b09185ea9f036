#pragma once
#include <memory>

#include "engine/data/document.h"
#include "engine/di/inject.h"
#include "engine/random/random.h"
#include "engine/tasks/task.h"
#include "libs/sdk/prism_config.h"
#include "libs/sdk/prism_storage.h"

namespace orvane_sdk {

class Orvane;
class PrismApi;
struct PlayerFacts;

// The remote-config and experiments client: one object of the container. Call order, after the
// SDK's own Initialize has finished: Initialize(), FetchConfig(3600), Activate().
//
//   FetchConfig: the cached document while it is younger than the cache duration; else the
//     service's, which replaces the cache (and its time) only when it reads as a whole document.
//     A failure (network, status, time-out, garbage, a broken document) is logged and the cache
//     serves; with no cache the fetch fails with "Config cache is empty".
//   Activate: the cached document resolved for this player (see ResolvePrism); new assignments
//     are kept as pending at once, reported, and saved once the report went through. Pending
//     ones of an earlier launch are applied and reported again. A broken document fails with the
//     reader's error, naming the JSON pointer.
class Prism {
public:
    using Inject = engine::di::Inject<Orvane&, engine::random::IRandom&>;
    Prism(Orvane& orvane, engine::random::IRandom& random);
    ~Prism();
    Prism(const Prism&) = delete;
    Prism& operator=(const Prism&) = delete;

    // Needs the SDK initialised; otherwise logs "Prism require OrvaneSdk initialization" and
    // leaves the client without storage or service (the next steps then fail).
    void Initialize();
    bool IsInitialized() const { return static_cast<bool>(_api); }

    engine::tasks::Task<engine::data::Document> FetchConfig(int cacheDurationSeconds);
    engine::tasks::Task<PrismConfig> Activate();

    PrismStorage* Storage() const { return _storage.get(); }

private:
    engine::data::Document ReadCache() const;
    // No service origin or no token is configured: no request is made, the cache serves, reports wait.
    bool Offline() const;
    PlayerFacts Facts() const;

    Orvane& _orvane;
    engine::random::IRandom& _random;
    std::unique_ptr<PrismStorage> _storage;
    std::unique_ptr<PrismApi> _api;
};

}  // namespace orvane_sdk
