#pragma once
#include <memory>
#include <string>

#include "engine/assets/asset.h"

namespace engine::assets {

namespace detail {
struct AssetEntry;
struct AssetStore;
}  // namespace detail

// One hold on a loaded asset. The asset stays loaded while any handle (or live instance made
// from it) holds it. Release gives the hold back; so does the destructor, for a handle that
// still holds. Outliving the asset system is safe: the release then does nothing.
class AssetHandle {
public:
    AssetHandle() = default;
    AssetHandle(AssetHandle&& other) noexcept;
    AssetHandle& operator=(AssetHandle&& other) noexcept;
    AssetHandle(const AssetHandle&) = delete;
    AssetHandle& operator=(const AssetHandle&) = delete;
    ~AssetHandle();

    bool Valid() const { return static_cast<bool>(_entry); }
    // The loaded asset; throws std::logic_error on an empty handle.
    const Asset& Get() const;
    const std::string& Reference() const;
    // Returns false (and logs an error) when the handle holds nothing, e.g. released already.
    bool Release();

private:
    friend class AssetSystem;
    friend class InstanceTracker;
    AssetHandle(std::weak_ptr<detail::AssetStore> store, std::shared_ptr<detail::AssetEntry> entry)
        : _store(std::move(store)), _entry(std::move(entry)) {}
    void CountInstance(int delta) const;

    std::weak_ptr<detail::AssetStore> _store;
    std::shared_ptr<detail::AssetEntry> _entry;
};

}  // namespace engine::assets
