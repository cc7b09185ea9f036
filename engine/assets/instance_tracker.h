#pragma once
#include <memory>

#include "engine/assets/asset_handle.h"
#include "engine/scene/component.h"

namespace engine::assets {

namespace detail {
struct AssetStore;
}

// Sits on the root of every instance the asset system made and holds the template's asset for
// as long as the instance lives, however the instance ends (released, destroyed with its parent
// or its scene).
class InstanceTracker : public scene::Component {
public:
    explicit InstanceTracker(AssetHandle handle) : _handle(std::move(handle)) { _handle.CountInstance(1); }
    ~InstanceTracker() override { _handle.CountInstance(-1); }

    const AssetHandle& Handle() const { return _handle; }
    bool BelongsTo(const std::shared_ptr<detail::AssetStore>& store) const { return !_handle._store.owner_before(store) && !store.owner_before(_handle._store); }

private:
    AssetHandle _handle;
};

}  // namespace engine::assets
