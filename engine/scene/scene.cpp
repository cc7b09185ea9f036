/*
 * Gives out a scene's owned roots as plain pointers and resolves object paths, matching the first
 * segment against root names and passing the rest to that root's transform.
 */
#include "engine/scene/scene.h"

namespace engine::scene {

Scene::Scene(Key, World& world, std::string name) : _world(world), _name(std::move(name)) {}

Scene::~Scene() = default;

std::vector<SceneObject*> Scene::RootObjects() const {
    std::vector<SceneObject*> out;
    out.reserve(_roots.size());
    for (const auto& r : _roots) out.push_back(r.get());
    return out;
}

SceneObject* Scene::Find(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (const auto& r : _roots) {
        if (r->Name() != head) continue;
        if (slash == std::string_view::npos) return r.get();
        // A miss under one root goes on to the next, because roots may share a name.
        if (Transform* t = r->Transform().Find(path.substr(slash + 1))) return &t->GameObject();
    }
    return nullptr;
}

}  // namespace engine::scene
