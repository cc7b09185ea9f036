#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/di/container.h"
#include "engine/scene/scene_object.h"

namespace engine::scene {

// What the builders know about one component type named in data files.
struct ComponentType {
    std::string name;
    std::size_t typeId = 0;
    // A default-made, detached component of this type.
    std::function<std::unique_ptr<Component>()> make;
    std::uint8_t phases = kPhaseNone;
    // Calls Construct(...) with dependencies resolved from the container; empty when the type
    // declares no ConstructInject. Injection is immediate, never queued: an eager service that
    // instantiates a template while its container starts must get injected views.
    std::function<void(Component&, di::Container&)> inject;

    // Adds a default-made component of this type to the object (no fields yet).
    Component& Create(SceneObject& object) const { return object.AttachComponent(make(), typeId, phases); }
    // This type is a T (derived types included): what a navigator asks of a screen template.
    template <class T>
    bool Is() const;

private:
    mutable std::unique_ptr<Component> _prototype;
};

// Maps the type names of scene and template files ("LoadingScreen", "Button") to component
// types. The application owns one, fills it at start-up and hands it to whoever builds objects.
class ComponentRegistry {
public:
    ComponentRegistry() = default;
    ComponentRegistry(const ComponentRegistry&) = delete;
    ComponentRegistry& operator=(const ComponentRegistry&) = delete;

    // Registers T under a name (by default its short type name). A name taken twice throws.
    template <class T>
    void Register(std::string name = {});

    const ComponentType* Find(std::string_view name) const;
    const ComponentType* FindById(std::size_t typeId) const;
    // Injects one component whose type was registered; other types are left alone.
    void Inject(Component& component, di::Container& container) const;
    // Every component of the tree, depth first (inactive objects included).
    void InjectTree(SceneObject& root, di::Container& container) const;
    std::size_t Size() const { return _byName.size(); }

private:
    void Add(std::unique_ptr<ComponentType> type);

    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> _byName;
    std::unordered_map<std::size_t, const ComponentType*> _byId;
};

template <class T>
bool ComponentType::Is() const {
    // A detached default-made instance answers "derived from T" without reflection.
    if (!_prototype) _prototype = make();
    return dynamic_cast<const T*>(_prototype.get()) != nullptr;
}

template <class T>
void ComponentRegistry::Register(std::string name) {
    static_assert(std::is_base_of_v<Component, T>, "Register takes a Component type");
    static_assert(std::is_default_constructible_v<T>, "components named in data files need a default constructor");
    auto type = std::make_unique<ComponentType>();
    type->name = name.empty() ? std::string(util::ShortTypeName<T>()) : std::move(name);
    type->typeId = util::TypeId<T>();
    type->phases = PhasesOf<T>();
    type->make = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    type->inject = di::MakeInjector<T, Component>();
    Add(std::move(type));
}

}  // namespace engine::scene
