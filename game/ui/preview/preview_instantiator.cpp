/*
 * Builds objects from templates and moves each finished tree onto the preview layer before handing
 * it back. Children attached later are not moved; they need their own MoveToPreviewLayer call.
 */
#include "game/ui/preview/preview_instantiator.h"

#include "engine/input/collider_2d.h"
#include "engine/render/world_drawable.h"
#include "engine/scene/object_builder.h"
#include "engine/scene/transform.h"

namespace game::ui {

void MoveToPreviewLayer(engine::scene::SceneObject& root) {
    // The layer is held by each drawable and collider, so both kinds are set on every object of
    // the subtree.
    for (auto* d : root.GetComponents<engine::render::WorldDrawable>()) d->layer = kPreviewLayer;
    for (auto* c : root.GetComponents<engine::input::Collider2D>()) c->layer = kPreviewLayer;
    auto& t = root.Transform();
    for (std::size_t i = 0; i < t.ChildCount(); ++i) MoveToPreviewLayer(t.GetChild(i).GameObject());
}

engine::scene::SceneObject& PreviewInstantiator::Instantiate(const engine::scene::Template& source,
                                                              engine::scene::Transform& parent) {
    auto& object = engine::scene::Instantiate(_world, _registry, source, &parent, _container);
    MoveToPreviewLayer(object);
    return object;
}

}  // namespace game::ui
