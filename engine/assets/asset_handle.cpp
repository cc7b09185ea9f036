/*
 * Gives holds back and unloads an asset with its last one. Release, which the destructor and move
 * assignment also use, empties the handle and passes its entry to Drop, which counts down and lets
 * Forget take the entry out of the map. The store is held weakly, so a handle that outlives it
 * skips the countdown.
 */
#include "engine/assets/asset_handle.h"

#include <stdexcept>

#include "engine/assets/asset_store.h"
#include "engine/assets/log_texts.h"
#include "engine/log/log.h"

namespace engine::assets {

namespace detail {

void AssetStore::Drop(const std::shared_ptr<AssetEntry>& entry) {
    if (entry->holds <= 0) {
        log::Error(log_texts::kReleasedTooOften, entry->reference);
        return;
    }
    // An entry still loading stays in the map at zero holds, so a new request can join that load;
    // RunLoad forgets it at the end if nobody came.
    if (--entry->holds > 0 || !entry->loaded) return;
    Forget(entry);
}

void AssetStore::Forget(const std::shared_ptr<AssetEntry>& entry) {
    auto it = entries.find(entry->reference);
    // Comparing the pointers keeps a newer entry under the same reference from being erased in
    // place of this one.
    if (it != entries.end() && it->second == entry) entries.erase(it);
}

}  // namespace detail

AssetHandle::AssetHandle(AssetHandle&& other) noexcept
    : _store(std::move(other._store)), _entry(std::move(other._entry)) {}

AssetHandle& AssetHandle::operator=(AssetHandle&& other) noexcept {
    if (this != &other) {
        if (_entry) Release();
        _store = std::move(other._store);
        _entry = std::move(other._entry);
    }
    return *this;
}

AssetHandle::~AssetHandle() {
    if (_entry) Release();
}

const Asset& AssetHandle::Get() const {
    if (!_entry || !_entry->asset) throw std::logic_error("An empty asset handle has no asset");
    return *_entry->asset;
}

const std::string& AssetHandle::Reference() const {
    static const std::string none;
    return _entry ? _entry->reference : none;
}

bool AssetHandle::Release() {
    if (!_entry) {
        log::Error(log_texts::kReleaseOfEmptyHandle);
        return false;
    }
    auto entry = std::move(_entry);
    _entry.reset();
    if (auto store = _store.lock()) store->Drop(entry);
    return true;
}

void AssetHandle::CountInstance(int delta) const {
    if (_entry) _entry->instances += delta;
}

}  // namespace engine::assets
