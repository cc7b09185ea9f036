/*
 * Keeps one container per asset reference and shares it among holders. GetContainer answers from
 * the cache, waits for a load under way, or starts one itself; a successful call counts one
 * holder, which ReleaseContainer takes back. Load tries again after a failure, with growing
 * pauses, until the teardown token is cancelled. A container is freed when its holder count and
 * its instance count are both 0, which is checked after a holder or an instance is released.
 */
#include "game/shell/assets_service.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/log/log.h"
#include "game/shell/log_texts.h"

namespace game::shell {

AssetsService::AssetsService(engine::di::Container& diContainer, engine::assets::AssetSystem& assets,
                             engine::loop::MainLoop& loop)
    : _diContainer(diContainer), _assets(assets), _loop(loop) {}

AssetsService::~AssetsService() {
    *_alive = false;
    // The flag falls first, so a load unwound by or after the cancel leaves _loading alone.
    _teardown.Cancel();
}

void AssetsService::Dispose() { _teardown.Cancel(); }

double AssetsService::RetryDelaySeconds(int failures) {
    // The first failure in a row gives 2 seconds, the next 4, then 8, each capped at
    // MaxRetryDelay.
    return std::min(std::pow(2.0, failures), static_cast<double>(MaxRetryDelay));
}

int AssetsService::HolderCount(const std::string& reference) const {
    auto it = _containersRefsCount.find(reference);
    return it == _containersRefsCount.end() ? 0 : it->second;
}

engine::tasks::Task<AssetContainer*> AssetsService::GetContainer(std::string reference) {
    engine::tasks::CancellationToken token = _teardown.Token();
    // Looked up afresh after each wait: a finished load is then found in the cache, while an
    // abandoned one has left no entry, so the first waiter to wake becomes the new loader.
    for (;;) {
        if (auto it = _assetsContainersCache.find(reference); it != _assetsContainersCache.end()) {
            ++_containersRefsCount[reference];
            co_return it->second.get();
        }
        auto loading = _loading.find(reference);
        if (loading == _loading.end()) break;
        // A first load is under way: share it rather than load (and count) twice.
        std::shared_ptr<PendingLoad> pending = loading->second;
        auto isDone = [pending] { return pending->done || pending->abandoned; };
        co_await _loop.Tasks().WaitUntil(isDone, token);
        token.ThrowIfCancellationRequested();
    }
    auto pending = std::make_shared<PendingLoad>();
    // Entered before the first suspension, so a second request for the same reference finds it and
    // waits.
    _loading.emplace(reference, pending);
    AssetContainer* container = co_await Load(reference, pending);
    ++_containersRefsCount[reference];
    co_return container;
}

engine::tasks::Task<AssetContainer*> AssetsService::Load(std::string reference, std::shared_ptr<PendingLoad> pending) {
    engine::tasks::CancellationToken token = _teardown.Token();
    // A load whose requester is dropped (its owner went) must not leave the others waiting.
    struct Abandon {
        std::weak_ptr<bool> alive;
        AssetsService* service;
        std::shared_ptr<PendingLoad> pending;
        std::string reference;
        ~Abandon() {
            if (pending->done) return;
            pending->abandoned = true;
            // With the entry gone, a waiter can start the load anew. The flag keeps this from
            // touching a service that is already destroyed.
            if (auto a = alive.lock(); a && *a) service->_loading.erase(reference);
        }
    } abandon{_alive, this, pending, reference};
    engine::assets::AssetHandle handle;
    for (;;) {
        std::string failure;
        try {
            handle = co_await _assets.LoadAssetAsync(reference);
        } catch (const std::exception& e) {
            failure = e.what();
        }
        if (failure.empty()) break;
        engine::log::Error(failure);
        // One count for all references: a failure of one lengthens the next pause of another, and
        // a success of any resets it.
        ++_exceptionsCount;
        co_await _loop.Tasks().DelaySeconds(RetryDelaySeconds(_exceptionsCount), engine::tasks::TimeKind::Game, token);
        token.ThrowIfCancellationRequested();
    }
    _exceptionsCount = 0;
    auto container = std::make_unique<AssetContainer>(_diContainer, _assets, std::move(handle), reference,
                                                      [this](AssetContainer& c) { FreeWhenUnused(c.Reference()); });
    AssetContainer* result = container.get();
    _assetsContainersCache.emplace(reference, std::move(container));
    // Starts at 0, as GetContainer counts its own requester once this load returns.
    _containersRefsCount.emplace(reference, 0);
    _loading.erase(reference);
    pending->done = true;
    co_return result;
}

void AssetsService::ReleaseContainer(AssetContainer& container) {
    // A copy, since the container and the string inside it may be freed below.
    const std::string reference = container.Reference();
    auto count = _containersRefsCount.find(reference);
    if (count == _containersRefsCount.end() || !_assetsContainersCache.contains(reference)) {
        engine::log::Error(log_texts::kContainerNotFound, reference);
        return;
    }
    // The count can be 0 while the container is still cached, because live instances keep it
    // there.
    if (count->second <= 0) {
        engine::log::Error(log_texts::kContainerReleasedTooOften, reference);
        return;
    }
    --count->second;
    FreeWhenUnused(reference);
}

void AssetsService::FreeWhenUnused(const std::string& reference) {
    auto count = _containersRefsCount.find(reference);
    auto cached = _assetsContainersCache.find(reference);
    if (count == _containersRefsCount.end() || cached == _assetsContainersCache.end()) return;
    if (count->second != 0 || cached->second->RefsCount() != 0) return;
    // Freeing the container gives its hold on the asset back.
    std::unique_ptr<AssetContainer> freed = std::move(cached->second);
    // Erased by iterator and not by key, as reference may be the string inside the container,
    // which freed keeps alive until the function ends.
    _assetsContainersCache.erase(cached);
    _containersRefsCount.erase(count);
}

}  // namespace game::shell
