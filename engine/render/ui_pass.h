#pragma once
#include <optional>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/ui_graphic.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/hit_list.h"
#include "engine/ui/rect_transform.h"

namespace engine::render {

// One frame of the interface, top down through every canvas: rectangles from anchors, layout
// groups, slider fills, group alpha and switches, button looks, masks; then the graphics are
// drawn (when there is something to draw with) and the pointer targets listed in the same
// order, so what is hit is what is seen on top.
class UiPass {
public:
    struct FocusCandidate {
        ui::Button* button;
        Rect rect;
    };

    ui::Color focusColor = ui::Color::FromBytes(255, 214, 90);

    // canvases: the top-level ones (no canvas above them), in any order. context null: layout
    // and pointer targets only (headless).
    void Run(const std::vector<ui::Canvas*>& canvases, UiDrawContext* context, const CameraView* mainCamera,
             const Rect& canvasRect);

    ui::HitList& Hits() { return _hits; }
    const std::vector<FocusCandidate>& Buttons() const { return _buttons; }
    void SetFocused(ui::Button* button) { _focused = button; }

private:
    struct Job {
        scene::SceneObject* object;
        Rect parentLayout;
        UiPlacement placement;
        ui::CanvasGroupState group;
        std::optional<Rect> clip;
        ui::Color tint;
        int parentHit;
        int order;
        std::size_t seq;
    };
    void Walk(scene::SceneObject& object, const Rect& parentLayout, const UiPlacement& placement,
              ui::CanvasGroupState group, std::optional<Rect> clip, ui::Color tint, int parentHit, bool jobRoot);
    void Defer(Job job);
    void DrawFocusRing(const Rect& r);

    ui::HitList _hits;
    std::vector<FocusCandidate> _buttons;
    std::vector<Job> _jobs;
    std::size_t _seq = 0;
    std::size_t _next = 0;
    int _order = 0;
    std::vector<std::pair<ui::RectTransform*, Vec2>> _loops;
    UiDrawContext* _ctx = nullptr;
    ui::Button* _focused = nullptr;
};

}  // namespace engine::render
