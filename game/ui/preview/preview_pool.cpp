/*
 * Keeps models grouped by id under a root object and lends them out. A model's own active flag is
 * the only mark of use: GetPoolObject turns it on and ReturnPoolObject turns it off, so a lent
 * model that is deactivated elsewhere can be lent again.
 */
#include "game/ui/preview/preview_pool.h"

#include "engine/scene/transform.h"

namespace game::ui {

PreviewPool::PreviewPool(PreviewInstantiator& instantiator, engine::scene::Transform& root,
                         const std::vector<PreviewModelSource>& models, bool isExpandable)
    : _instantiator(instantiator), _root(root.GameObject()), _isExpandable(isExpandable) {
    for (const auto& m : models) {
        if (m.id.empty() || !m.model) continue;
        // A repeated id adds a further model to its group, and the last template given is the one
        // used for growth.
        auto& group = _pool[m.id];
        group.source = m.model;
        group.models.emplace_back(Make(*m.model));
    }
}

engine::scene::SceneObject& PreviewPool::Make(const engine::scene::Template& source) {
    auto& object = _instantiator.Instantiate(source, _root->Transform());
    // A new model must start inactive, or it would count as lent.
    object.SetActive(false);
    return object;
}

engine::scene::SceneObject* PreviewPool::GetPoolObject(std::string_view key) {
    if (key.empty()) return nullptr;
    auto it = _pool.find(key);
    if (it == _pool.end()) return nullptr;
    auto& group = it->second;
    // Drops models destroyed elsewhere, as the loop below uses each reference unchecked.
    std::erase_if(group.models, [](const auto& ref) { return ref.Get() == nullptr; });
    for (auto& ref : group.models) {
        auto* model = ref.Get();
        if (!model->ActiveSelf()) {
            model->SetActive(true);
            return model;
        }
    }
    if (!_isExpandable || !group.source || !_root) return nullptr;
    auto& model = Make(*group.source);
    group.models.emplace_back(model);
    model.SetActive(true);
    return &model;
}

void PreviewPool::ReturnPoolObject(engine::scene::SceneObject& model) {
    model.SetActive(false);
    if (auto* root = _root.Get()) model.Transform().SetParent(&root->Transform(), false);
}

// Destroyed models are still counted until GetPoolObject next runs for their id.
std::size_t PreviewPool::ModelCount() const {
    std::size_t models = 0;
    for (const auto& [id, group] : _pool) models += group.models.size();
    return models;
}

std::size_t PreviewPool::GroupSize(std::string_view key) const {
    auto it = _pool.find(key);
    return it == _pool.end() ? 0 : it->second.models.size();
}

}  // namespace game::ui
