/*
 * Keeps each component type in two indexes: the name map owns it and serves data files, while the
 * id map points at the same object so that a live component can be matched to its type for
 * injection.
 */
#include "engine/scene/component_registry.h"

#include <stdexcept>

namespace engine::scene {

void ComponentRegistry::Add(std::unique_ptr<ComponentType> type) {
    if (_byName.contains(type->name)) {
        throw std::invalid_argument("Component type name '" + type->name + "' is registered twice");
    }
    // Taken before the move, which leaves the unique_ptr empty; the ComponentType itself stays
    // where it is.
    const ComponentType* raw = type.get();
    _byName.emplace(type->name, std::move(type));
    // A T registered under a second name keeps its first entry here, since emplace does not
    // overwrite.
    _byId.emplace(raw->typeId, raw);
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    auto it = _byName.find(name);
    return it == _byName.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::FindById(std::size_t typeId) const {
    auto it = _byId.find(typeId);
    return it == _byId.end() ? nullptr : it->second;
}

void ComponentRegistry::Inject(Component& component, di::Container& container) const {
    const ComponentType* type = FindById(component.ComponentTypeId());
    if (type && type->inject) type->inject(component, container);
}

void ComponentRegistry::InjectTree(SceneObject& root, di::Container& container) const {
    for (std::size_t i = 0; i < root.ComponentCount(); ++i) Inject(root.GetComponentAt(i), container);
    Transform& t = root.Transform();
    for (std::size_t i = 0; i < t.ChildCount(); ++i) InjectTree(t.GetChild(i).GameObject(), container);
}

}  // namespace engine::scene
