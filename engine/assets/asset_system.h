#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/asset_error.h"
#include "engine/assets/asset_handle.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/math.h"
#include "engine/scene/world.h"
#include "engine/tasks/task.h"

namespace engine::loop {
class MainLoop;
}

namespace engine::assets {

namespace detail {
struct AssetStore;
struct AssetEntry;
}  // namespace detail

// Loads assets by reference, a path relative to the data folder ("templates/loading_screen.json",
// "config/game_config.json"), the way an addressable-asset system does:
//   - a load always completes on a later frame, never inside the call;
//   - every successful load adds one hold; the asset is unloaded when the last hold goes;
//   - requests for a reference already loading share that one read;
//   - templates are checked in full at load (types, fields, object paths), so a broken one fails
//     the load with the file, object and field named;
//   - instances made by InstantiateAsync hold their template until they are destroyed.
class AssetSystem {
public:
    AssetSystem(loop::MainLoop& loop, scene::World& world, const scene::ComponentRegistry& registry,
                std::filesystem::path dataRoot);
    ~AssetSystem();
    AssetSystem(const AssetSystem&) = delete;
    AssetSystem& operator=(const AssetSystem&) = delete;

    // Throws AssetLoadError (in the task) when the load fails.
    tasks::Task<AssetHandle> LoadAssetAsync(std::string reference);
    // Reads a configuration asset inside the call: the composition root binds the designer's
    // configuration before the main loop runs. Shares the cache with LoadAssetAsync (a loaded
    // asset is not read again) and fails the same way, with AssetLoadError; a template, or an
    // asset whose asynchronous load is still under way, is refused.
    AssetHandle LoadConfigNow(std::string reference);
    // LoadConfigNow, then read(root field of the document), letting the asset go again: the typed
    // record is what the caller keeps.
    template <class Read>
    auto ReadConfigNow(std::string reference, Read&& read) {
        AssetHandle handle = LoadConfigNow(std::move(reference));
        return read(handle.Get().AsConfig()->Root());
    }
    // Loads the template and instantiates it at a world position and rotation under parent (null:
    // a root of the active scene), its components injected from container (when given) before
    // they wake. Throws AssetLoadError for a configuration asset or a parent destroyed meanwhile.
    tasks::Task<scene::SceneObject*> InstantiateAsync(std::string reference, scene::Vec3 position = {},
                                                      scene::Quat rotation = {}, scene::Transform* parent = nullptr,
                                                      di::Container* container = nullptr);
    // Destroys an instance made by InstantiateAsync (at the end of the frame; its hold goes
    // then). Anything else is refused with a warning and false.
    bool ReleaseInstance(scene::SceneObject& instance);
    // Same as handle.Release().
    bool Release(AssetHandle& handle) { return handle.Release(); }

    // --- for tests ---
    // The next `count` load attempts fail with AssetLoadError, on their later frame as a real one would.
    void FailNextLoads(std::size_t count) { _failNext = count; }
    // Loads of the references for which this returns true fail (empty: none).
    void SetFailurePredicate(std::function<bool(const std::string& reference)> predicate) {
        _failWhen = std::move(predicate);
    }
    // How often the file of a reference was actually read and parsed.
    std::size_t ReadCount(std::string_view reference) const;
    bool IsLoaded(std::string_view reference) const;
    // Holds on the reference: handles, waiting requests and live instances.
    int HoldCount(std::string_view reference) const;
    int InstanceCount(std::string_view reference) const;
    const std::filesystem::path& DataRoot() const { return _dataRoot; }

private:
    tasks::Task<void> RunLoad(std::shared_ptr<detail::AssetEntry> entry);
    void ThrowIfFailureInjected(const std::string& reference);
    std::shared_ptr<const Asset> ReadAsset(const std::string& reference);
    const detail::AssetEntry* FindEntry(std::string_view reference) const;

    loop::MainLoop& _loop;
    scene::World& _world;
    const scene::ComponentRegistry& _registry;
    std::filesystem::path _dataRoot;
    std::shared_ptr<detail::AssetStore> _store;
    std::size_t _failNext = 0;
    std::function<bool(const std::string&)> _failWhen;
    tasks::TaskScope _scope;
};

}  // namespace engine::assets
