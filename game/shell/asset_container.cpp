/*
 * Makes instances of one loaded asset and tracks those still alive, which lets the owner tell when
 * the asset is no longer in use. CreateInstance adds an entry, ReleaseInstance removes it and then
 * tells the owner, and RefsCount adds the live entries to those still in the making.
 */
#include "game/shell/asset_container.h"

#include <algorithm>

#include "engine/log/log.h"
#include "game/shell/log_texts.h"

namespace game::shell {

AssetContainer::AssetContainer(engine::di::Container& diContainer, engine::assets::AssetSystem& assets,
                               engine::assets::AssetHandle asset, std::string reference,
                               InstanceReleased instanceReleased)
    : _diContainer(diContainer),
      _assets(assets),
      _asset(std::move(asset)),
      _reference(std::move(reference)),
      _isInstantiable(_asset.Get().IsInstantiable()),
      _instanceReleased(std::move(instanceReleased)) {}

// Drops dead entries on the way, so this const call does change _instances.
int AssetContainer::RefsCount() const {
    // Instances destroyed some other way (their scene went) no longer count.
    std::erase_if(_instances, [](const auto& ref) { return !ref; });
    // Two live instances and one under way give 3.
    return static_cast<int>(_instances.size()) + _creating;
}

engine::tasks::Task<engine::scene::SceneObject*> AssetContainer::CreateInstance(engine::scene::Vec3 position,
                                                                                engine::scene::Quat rotation,
                                                                                engine::scene::Transform* parent) {
    if (!_isInstantiable) {
        engine::log::Error(log_texts::kCannotInstantiate, engine::assets::KindName(_asset.Get().Kind()), _reference);
        co_return nullptr;
    }
    // Counted while it is made, so the asset cannot be freed under the load.
    ++_creating;
    engine::scene::SceneObject* instance = nullptr;
    std::exception_ptr failure;
    // Caught here and rethrown below so that _creating drops on failure too; a count left at 1
    // would keep RefsCount above zero for good.
    try {
        instance = co_await _assets.InstantiateAsync(_reference, position, rotation, parent, &_diContainer);
    } catch (...) {
        failure = std::current_exception();
    }
    --_creating;
    if (failure) std::rethrow_exception(failure);
    _instances.emplace_back(instance);
    co_return instance;
}

void AssetContainer::ReleaseInstance(engine::scene::SceneObject& instance) {
    if (!_isInstantiable) return;
    // Matched by identity: an object made elsewhere, or already released here, gets the warning
    // and is left alone.
    auto it = std::find_if(_instances.begin(), _instances.end(), [&](const auto& ref) { return ref.Is(&instance); });
    if (it == _instances.end()) {
        engine::log::Warning(log_texts::kNotAnInstance, instance.Path(), _reference);
        return;
    }
    // Removed before the callback, so the RefsCount the owner reads there no longer includes this
    // instance.
    _instances.erase(it);
    _assets.ReleaseInstance(instance);
    // Last, through a copy: the owner may free this container (and so the callback itself).
    if (auto notify = _instanceReleased) notify(*this);
}

}  // namespace game::shell
