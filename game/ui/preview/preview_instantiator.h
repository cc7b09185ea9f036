#pragma once
#include <cstdint>

#include "engine/di/container.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"

namespace game::ui {

// The world layer the preview's pictures and slot colliders sit on: the preview cameras see only
// it, the battle camera never does, and a tap on the picture casts only against it.
inline constexpr int kPreviewLayer = 8;
inline constexpr std::uint32_t kPreviewLayerMask = 1u << kPreviewLayer;

// Moves every world picture and collider of a subtree onto the preview layer. Unit models are
// authored for the battle and arrive on its layer.
void MoveToPreviewLayer(engine::scene::SceneObject& root);

// Makes the preview's objects from templates, injected from the container (when given), each
// moved onto the preview layer.
class PreviewInstantiator {
public:
    PreviewInstantiator(engine::scene::World& world, const engine::scene::ComponentRegistry& registry,
                        engine::di::Container* container)
        : _world(world), _registry(registry), _container(container) {}

    engine::scene::SceneObject& Instantiate(const engine::scene::Template& source, engine::scene::Transform& parent);
    engine::scene::World& World() const { return _world; }

private:
    engine::scene::World& _world;
    const engine::scene::ComponentRegistry& _registry;
    engine::di::Container* _container;
};

}  // namespace game::ui
