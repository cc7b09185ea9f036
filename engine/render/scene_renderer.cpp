/*
 * Draws a frame from the active objects of the loaded scenes and the persistent one. Collect
 * gathers cameras, drawables and canvases afresh, then off-screen cameras draw into their targets,
 * window cameras follow, and the UI goes last on top. The main camera's stored view is handed to
 * the UI, so views must be set before it runs. LayoutOnly takes the same path without drawing. The
 * collected raw pointers are rebuilt on each call and must not be relied on between calls.
 */
#include "engine/render/scene_renderer.h"

#include <algorithm>

#include "engine/scene/scene.h"

namespace engine::render {

SceneRenderer::SceneRenderer(scene::World& world, TextEngine& text, TextureCache& textures)
    : _world(world), _text(text), _textures(textures) {}

void SceneRenderer::CollectFrom(scene::SceneObject& obj, bool underCanvas) {
    if (!obj.ActiveInHierarchy()) return;
    for (std::size_t i = 0; i < obj.ComponentCount(); ++i) {
        auto& c = obj.GetComponentAt(i);
        if (!c.Enabled()) continue;
        if (auto* d = scene::ComponentCast<WorldDrawable>(&c)) _drawables.push_back(d);
        else if (auto* cam = scene::ComponentCast<Camera>(&c)) _cameras.push_back(cam);
        else if (auto* canvas = scene::ComponentCast<ui::Canvas>(&c); canvas && !underCanvas) {
            _canvases.push_back(canvas);
            // Canvases below this one are not collected as roots of their own. The flag is passed
            // by value, so sibling objects are unaffected.
            underCanvas = true;
        }
    }
    auto& t = obj.Transform();
    for (std::size_t i = 0; i < t.ChildCount(); ++i) CollectFrom(t.GetChild(i).GameObject(), underCanvas);
}

void SceneRenderer::Collect() {
    _cameras.clear();
    _drawables.clear();
    _canvases.clear();
    auto scenes = _world.Scenes();
    scenes.push_back(&_world.PersistentScene());
    for (auto* s : scenes) {
        for (std::size_t i = 0; i < s->RootCount(); ++i) CollectFrom(s->GetRoot(i), false);
    }
    // Lower depth draws first, so higher cameras cover it; equal depths keep scene order.
    std::stable_sort(_cameras.begin(), _cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    _main = nullptr;
    for (auto* c : _cameras) {
        // With several matches the last one wins, which is the one with the greatest depth.
        if (c->id == "MainCamera" && !c->IsOffscreen()) _main = c;
    }
    if (!_main) {
        // Failing a match, the window camera with the lowest depth is used. With only off-screen
        // cameras the main one stays null, and the UI gets no view.
        for (auto* c : _cameras) {
            if (!c->IsOffscreen()) {
                _main = c;
                break;
            }
        }
    }
}

void SceneRenderer::DrawCamera(Camera& camera, Painter& painter, const Rect& viewport) {
    CameraView view = camera.View(viewport);
    // Stored before the early return, because UI layout needs the view even on a device without
    // pixels.
    camera.SetLastView(view);
    // What the camera sees is read through its view; with no pixels to show there is no more to do.
    if (!painter.Device().DrawsPixels()) return;
    _sorted.clear();
    for (auto* d : _drawables) {
        // The range check comes first since shifting a 32-bit value by 32 or more is undefined.
        // Layer 3 tests mask bit 8.
        if (d->layer < 0 || d->layer > 31 || !(camera.cullingMask & (1u << d->layer))) continue;
        // Distance along the view direction, not straight-line distance, so objects side by side
        // sort as equally deep.
        float depth = scene::Dot(d->GameObject().Transform().Position() - view.position, view.Forward());
        _sorted.emplace_back(depth, d);
    }
    // Sorting layer decides first, then order in layer, then depth with the farthest first, so
    // nearer things paint over farther ones.
    std::stable_sort(_sorted.begin(), _sorted.end(), [](const auto& a, const auto& b) {
        if (a.second->sortingLayer != b.second->sortingLayer) return a.second->sortingLayer < b.second->sortingLayer;
        if (a.second->orderInLayer != b.second->orderInLayer) return a.second->orderInLayer < b.second->orderInLayer;
        return a.first > b.first;
    });
    for (auto& [depth, d] : _sorted) d->DrawWorld(painter, view, _textures);
}

void SceneRenderer::Draw(FrameContext& frame) {
    Collect();
    const Rect canvasRect = frame.scaler.CanvasRect();
    // Off-screen pictures come first so that a RawImage shows this frame's picture, not the last
    // one's.
    for (auto* cam : _cameras) {
        if (!cam->IsOffscreen()) continue;
        int w = static_cast<int>(cam->targetSize.x), h = static_cast<int>(cam->targetSize.y);
        // The target is kept between frames and made again only when its size changes.
        if (!cam->Target() || cam->Target()->Width() != w || cam->Target()->Height() != h) {
            cam->SetTarget(frame.device.CreateTarget(w, h));
        }
        if (!cam->Target()) continue;
        frame.device.SetTarget(cam->Target().get());
        frame.device.SetClip(std::nullopt);
        frame.device.Clear(cam->background.ToColor32());
        Painter offscreen(frame.device, {0, 0}, 1);
        DrawCamera(*cam, offscreen, {0, 0, static_cast<float>(w), static_cast<float>(h)});
    }
    frame.device.SetTarget(nullptr);
    // The off-screen passes cleared the device's clip, so the painter's own is put back.
    frame.device.SetClip(frame.painter.CurrentClip());
    for (auto* cam : _cameras) {
        if (cam->IsOffscreen()) continue;
        // A fully transparent background leaves what earlier cameras drew visible.
        if (cam->background.a > 0) frame.painter.Fill(canvasRect, cam->background);
        DrawCamera(*cam, frame.painter, canvasRect);
    }
    UiDrawContext ctx{frame.painter, _text, _textures, frame.device.DrawsPixels()};
    const CameraView* main = _main ? &_main->LastView() : nullptr;
    _ui.Run(_canvases, &ctx, main, canvasRect);
}

void SceneRenderer::LayoutOnly(const Rect& canvasRect) {
    Collect();
    for (auto* cam : _cameras) {
        if (!cam->IsOffscreen()) cam->SetLastView(cam->View(canvasRect));
    }
    const CameraView* main = _main ? &_main->LastView() : nullptr;
    // The null context stands for layout without drawing.
    _ui.Run(_canvases, nullptr, main, canvasRect);
}

}  // namespace engine::render
