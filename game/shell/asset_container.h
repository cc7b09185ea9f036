#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/asset_handle.h"
#include "engine/assets/asset_system.h"
#include "engine/di/container.h"
#include "engine/scene/math.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/tasks/task.h"

namespace game::shell {

// One loaded asset and the live instances made from it. It stays loaded while its service has
// holders for it or an instance of it lives.
class AssetContainer {
public:
    // Told when an instance was released, so the owner can free an asset nobody holds any more.
    using InstanceReleased = std::function<void(AssetContainer&)>;

    AssetContainer(engine::di::Container& diContainer, engine::assets::AssetSystem& assets,
                   engine::assets::AssetHandle asset, std::string reference, InstanceReleased instanceReleased = {});
    AssetContainer(const AssetContainer&) = delete;
    AssetContainer& operator=(const AssetContainer&) = delete;

    const engine::assets::Asset& Asset() const { return _asset.Get(); }
    const std::string& Reference() const { return _reference; }
    // Live instances, including those still being made.
    int RefsCount() const;

    // None for an asset that is not a scene-object template (logged). Components of the new
    // object are injected from the container the asset was loaded for.
    engine::tasks::Task<engine::scene::SceneObject*> CreateInstance(engine::scene::Vec3 position,
                                                                    engine::scene::Quat rotation,
                                                                    engine::scene::Transform* parent);
    void ReleaseInstance(engine::scene::SceneObject& instance);

private:
    engine::di::Container& _diContainer;
    engine::assets::AssetSystem& _assets;
    engine::assets::AssetHandle _asset;
    std::string _reference;
    mutable std::vector<engine::scene::Ref<engine::scene::SceneObject>> _instances;
    bool _isInstantiable;
    int _creating = 0;
    InstanceReleased _instanceReleased;
};

}  // namespace game::shell
