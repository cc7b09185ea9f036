/*
 * Finds what a pointer hits in the world. Raycast gathers the enabled colliders of active objects
 * from the world's scenes and keeps the nearest one the mask allows. WorldPicker::Hit builds the
 * ray from the main camera's last view, then collects the pointer handlers from the hit object up
 * through its parents.
 */
#include "engine/input/world_picker.h"

#include "engine/scene/scene.h"

namespace engine::input {
namespace {
void Collect(scene::SceneObject& o, std::vector<Collider2D*>& out) {
    // An inactive object ends the walk here, so its children are skipped with it.
    if (!o.ActiveInHierarchy()) return;
    for (auto* c : o.GetComponents<Collider2D>()) {
        if (c->Enabled()) out.push_back(c);
    }
    auto& t = o.Transform();
    for (std::size_t i = 0; i < t.ChildCount(); ++i) Collect(t.GetChild(i).GameObject(), out);
}
}  // namespace

std::optional<RaycastHit> Raycast(scene::World& world, const render::Ray& ray, float maxDistance, std::uint32_t mask) {
    std::vector<Collider2D*> colliders;
    auto scenes = world.Scenes();
    // The list is a local copy, so adding the persistent scene does not change the world's own.
    scenes.push_back(&world.PersistentScene());
    for (auto* s : scenes) {
        for (std::size_t i = 0; i < s->RootCount(); ++i) Collect(s->GetRoot(i), colliders);
    }
    std::optional<RaycastHit> best;
    for (auto* c : colliders) {
        // The range test must come first, as shifting by a negative count or by 32 is undefined.
        // Layer 3 is tested against bit value 8.
        if (c->layer < 0 || c->layer > 31 || !(mask & (1u << c->layer))) continue;
        auto d = c->Raycast(ray);
        // Strictly nearer wins; at equal distance the collider gathered first stays.
        if (d && *d <= maxDistance && (!best || *d < best->distance)) best = RaycastHit{c, *d};
    }
    return best;
}

std::optional<ui::HitTarget> WorldPicker::Hit(ui::Vec2 canvasPosition, ui::Vec2) {
    render::Camera* cam = _renderer.MainCamera();
    if (!cam) return std::nullopt;
    auto hit = Raycast(_world, render::ScreenPointToRay(cam->LastView(), canvasPosition), maxDistance);
    if (!hit) return std::nullopt;
    ui::HitTarget target;
    target.camera = cam;
    // Handlers on the hit object come before those of its parents. With none found, the target is
    // still returned with an empty chain.
    for (scene::Transform* t = &hit->collider->GameObject().Transform(); t; t = t->Parent()) {
        auto& o = t->GameObject();
        for (std::size_t i = 0; i < o.ComponentCount(); ++i) {
            auto& c = o.GetComponentAt(i);
            if (!c.Enabled()) continue;
            if (auto* h = scene::ComponentCast<ui::IPointerHandler>(&c)) target.chain.push_back(h);
        }
    }
    return target;
}

}  // namespace engine::input
