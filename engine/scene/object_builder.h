#pragma once
#include <string>
#include <vector>

#include "engine/scene/component_registry.h"
#include "engine/scene/field_reader.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"

namespace engine::scene {

// Builds object trees from template nodes in steps, so that a scene or an instance can be
// injected before anything wakes:
//   Build (per root; suspended, no hooks) -> ApplyFields -> Inject -> Resume (Awake, OnEnable)
// A failure in any step before Resume leaves nothing behind once Abort runs (the destructor
// aborts an unfinished build).
class ObjectBuilder {
public:
    ObjectBuilder(World& world, const ComponentRegistry& registry);
    ~ObjectBuilder();
    ObjectBuilder(const ObjectBuilder&) = delete;
    ObjectBuilder& operator=(const ObjectBuilder&) = delete;

    // A new root (suspended) under parent, or a root of scene when parent is null.
    SceneObject& Build(const TemplateNode& node, Transform* parent, Scene& scene);
    // Scene files: object paths start at the scene's root names instead of at the built root
    // (inside a placed template they still start at its root). Call before Build.
    void ResolvePathsFromScene(Scene& scene) { _topScene = &scene; }
    // Runs every component's FromJson; unknown fields are errors naming file, object and field.
    void ApplyFields();
    // Calls Construct(...) on every built component that declares it, in build order.
    void Inject(di::Container& container);
    // Wakes every built root: Awake and OnEnable on what is active.
    void Resume();
    void Abort();

    const std::vector<SceneObject*>& Roots() const { return _roots; }

private:
    struct Pending {
        Component* component;
        const TemplateComponent* data;
        SceneObject* base;  // where object paths start; null: the scene's roots
    };
    void BuildNode(const TemplateNode& node, SceneObject& object, SceneObject* base);

    World& _world;
    const ComponentRegistry& _registry;
    Scene* _topScene = nullptr;
    std::vector<SceneObject*> _roots;
    std::vector<Pending> _pending;
    bool _resumed = false;
};

// Instantiates a template: placed at its own local values under parent (null: a root of the
// active scene), or at a world position and rotation; components injected from container
// (when given) before Awake. Returns the new root.
SceneObject& Instantiate(World& world, const ComponentRegistry& registry, const Template& source,
                         Transform* parent = nullptr, di::Container* container = nullptr);
SceneObject& Instantiate(World& world, const ComponentRegistry& registry, const Template& source,
                         const Vec3& position, const Quat& rotation, Transform* parent = nullptr,
                         di::Container* container = nullptr);

}  // namespace engine::scene
