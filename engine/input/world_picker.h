#pragma once
#include <cstdint>

#include "engine/input/collider_2d.h"
#include "engine/render/scene_renderer.h"
#include "engine/scene/world.h"
#include "engine/ui/hit_list.h"

namespace engine::input {

// The nearest collider along a ray within maxDistance, among layers in the mask.
std::optional<RaycastHit> Raycast(scene::World& world, const render::Ray& ray, float maxDistance,
                                  std::uint32_t layerMask = 0xffffffffu);

// Pointers that hit no interface widget go into the world: a ray from the main camera through
// the pointer, to the nearest collider; its object (or a parent) takes the events.
class WorldPicker final : public ui::IHitSource {
public:
    WorldPicker(scene::World& world, render::SceneRenderer& renderer) : _world(world), _renderer(renderer) {}
    float maxDistance = 1000;
    std::optional<ui::HitTarget> Hit(ui::Vec2 canvasPosition, ui::Vec2 screenPosition) override;

private:
    scene::World& _world;
    render::SceneRenderer& _renderer;
};

}  // namespace engine::input
