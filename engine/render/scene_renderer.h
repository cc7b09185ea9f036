#pragma once
#include <vector>

#include "engine/render/camera_component.h"
#include "engine/render/frame_presenter.h"
#include "engine/render/ui_pass.h"
#include "engine/render/world_drawable.h"
#include "engine/scene/world.h"

namespace engine::render {

// Draws the scenes of a world each frame: off-screen cameras into their textures, screen
// cameras in depth order, then the interface canvases over them. It is also the pointer target
// source of the canvases, as last drawn.
class SceneRenderer final : public IDrawLayer, public ui::IHitSource {
public:
    SceneRenderer(scene::World& world, TextEngine& text, TextureCache& textures);

    void Draw(FrameContext& frame) override;
    // The same pass without drawing: rectangles, layout and pointer targets (headless runs).
    void LayoutOnly(const Rect& canvasRect);

    std::optional<ui::HitTarget> Hit(ui::Vec2 canvasPosition, ui::Vec2 screenPosition) override {
        return _ui.Hits().Hit(canvasPosition, screenPosition);
    }

    // The camera that sees the battle: the one with id "MainCamera", else the first screen
    // camera by depth; null when there is none.
    Camera* MainCamera() const { return _main; }
    UiPass& Ui() { return _ui; }
    std::size_t LastDrawableCount() const { return _drawables.size(); }

private:
    void Collect();
    void CollectFrom(scene::SceneObject& object, bool underCanvas);
    void DrawCamera(Camera& camera, Painter& painter, const Rect& viewport);

    scene::World& _world;
    TextEngine& _text;
    TextureCache& _textures;
    UiPass _ui;
    std::vector<Camera*> _cameras;
    std::vector<WorldDrawable*> _drawables;
    std::vector<ui::Canvas*> _canvases;
    std::vector<std::pair<float, WorldDrawable*>> _sorted;
    Camera* _main = nullptr;
};

}  // namespace engine::render
