#pragma once
#include <optional>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/ui_graphic.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/focus_target.h"
#include "engine/ui/hit_list.h"
#include "engine/ui/rect_transform.h"

namespace engine::render {

// One frame of the interface in two passes over every canvas, in sorting order:
//   layout:        top down, rectangles from anchors, layout groups, slider fills, group alpha
//                  and switches, button looks and masks, written down as steps in drawing order
//   draw and hit:  the steps in order, each object's pointer target listed and its graphics
//                  drawn (when there is something to draw with), so what is hit is what is seen
//                  on top
class UiPass {
public:
    // Something the keyboard focus may stand on, where it is drawn.
    struct FocusCandidate {
        ui::IFocusTarget* target;
        scene::Component* component;  // the same object, for lifetime checks
        Rect rect;
    };

    ui::Color focusColor = ui::Color::FromBytes(255, 214, 90);

    // canvases: the top-level ones (no canvas above them), in any order. context null: layout
    // and pointer targets only (headless).
    void Run(const std::vector<ui::Canvas*>& canvases, UiDrawContext* context, const CameraView* mainCamera,
             const Rect& canvasRect);

    ui::HitList& Hits() { return _hits; }
    // The focus targets of the top layer, in drawing order: those drawn under a window-filling
    // blocker (a modal's dimmed backdrop, a screen covering all) are out of reach, as they are
    // for the pointer.
    const std::vector<FocusCandidate>& Buttons() const { return _buttons; }
    void SetFocused(const ui::IFocusTarget* target) { _focused = target; }
    // Whether a click in the middle of the component's focus target would miss it this frame: it
    // lies under a window-filling blocker or something else is drawn over it there. False for
    // anything the pass did not meet.
    bool Covered(const scene::Component* component) const;

private:
    // A subtree still to lay out: a top-level canvas, or a nested one that sorts on its own.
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
    // What the layout pass leaves for the draw-and-hit pass: an object where it landed, or a
    // clip rectangle (a mask, a deferred subtree's masks) pushed for what follows until its pop.
    struct Step {
        enum class Kind : std::uint8_t { Object, PushClip, PopClip };
        Kind kind = Kind::Object;
        scene::SceneObject* object = nullptr;
        Rect layout{};  // before scale
        Rect drawn{};   // on the canvas (PushClip: the clip)
        float drawScale = 1;
        ui::CanvasGroupState group{};
        std::optional<Rect> clip{};  // the masks above it, for hits
        ui::Color tint{};
        ui::Button* button = nullptr;
        int parentHit = -1;
    };

    void LayOut(scene::SceneObject& object, const Rect& parentLayout, const UiPlacement& placement,
                ui::CanvasGroupState group, std::optional<Rect> clip, ui::Color tint, int parentHit, bool jobRoot);
    void Defer(Job job);
    void DrawAndHit(const Step& step);
    void DrawFocusRing(const Rect& r);

    ui::HitList _hits;
    std::vector<FocusCandidate> _buttons;
    std::vector<Job> _jobs;
    std::vector<Step> _steps;
    std::size_t _seq = 0;
    int _jobOrder = 0;  // the sorting order of the subtree being laid out
    std::size_t _next = 0;
    int _objects = 0;  // objects laid out so far this frame: the next one's index in the hit list
    std::vector<std::pair<ui::RectTransform*, Vec2>> _loops;
    UiDrawContext* _ctx = nullptr;
    const ui::IFocusTarget* _focused = nullptr;
    Rect _canvasRect{};
    // Every focus target met, usable or not; those before _reachableFrom lie under a blocker.
    struct Met {
        FocusCandidate candidate;
        bool usable;
    };
    std::vector<Met> _met;
    std::size_t _reachableFrom = 0;
};

}  // namespace engine::render
