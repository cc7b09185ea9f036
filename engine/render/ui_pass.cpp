/*
 * Lays out canvas trees, then draws them and lists their pointer and focus targets. Run queues
 * each canvas as a job; LayOut walks a job's subtree, stores the computed rectangles and appends
 * steps, sending subtrees that sort on their own back to the queue. DrawAndHit then replays the
 * steps. Children name their parent's hit by index, so each object step must add exactly one hit,
 * in the order LayOut counted them.
 */
#include "engine/render/ui_pass.h"

#include <algorithm>

#include "engine/ui/layout_group_component.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/sort_order_override.h"

namespace engine::render {

void UiPass::Run(const std::vector<ui::Canvas*>& canvases, UiDrawContext* context, const CameraView* mainCamera,
                 const Rect& canvasRect) {
    _hits.Clear();
    _buttons.clear();
    _jobs.clear();
    _steps.clear();
    _next = 0;
    _objects = 0;
    _canvasRect = canvasRect;
    _met.clear();
    _reachableFrom = 0;
    for (auto* c : canvases) {
        Rect parent = canvasRect;
        if (c->mode == ui::CanvasMode::World) {
            if (!mainCamera) continue;
            Vec3 s = WorldToScreen(*mainCamera, c->GameObject().Transform().Position());
            if (s.z < mainCamera->nearClip) continue;
            // The rectangle is centred on the projected point and keeps its size at any distance:
            // a worldSize of 200 by 100 at (500, 300) starts at (400, 250).
            parent = {s.x - c->worldSize.x * 0.5f, s.y - c->worldSize.y * 0.5f, c->worldSize.x, c->worldSize.y};
        }
        Defer({&c->GameObject(), parent, {}, {}, std::nullopt, ui::Color::White(), -1, c->sortingOrder, 0});
    }
    // Jobs run in sorting order; a nested canvas met on the way joins the queue at its order.
    while (_next < _jobs.size()) {
        // Copied, not referenced: LayOut may insert into _jobs, which can reallocate it.
        Job job = _jobs[_next++];
        _jobOrder = job.order;
        // A deferred subtree runs outside the push and pop steps of its ancestors, so their
        // combined clip is pushed again here.
        if (job.clip) _steps.push_back({.kind = Step::Kind::PushClip, .drawn = *job.clip});
        LayOut(*job.object, job.parentLayout, job.placement, job.group, job.clip, job.tint, job.parentHit, true);
        if (job.clip) _steps.push_back({.kind = Step::Kind::PopClip});
    }
    _ctx = context;
    for (const Step& step : _steps) DrawAndHit(step);
    _ctx = nullptr;
    for (std::size_t i = _reachableFrom; i < _met.size(); ++i)
        if (_met[i].usable) _buttons.push_back(_met[i].candidate);
}

// Answers from the lists of the last Run. The first entry for the component decides, even when
// wrapped content made it met twice.
bool UiPass::Covered(const scene::Component* component) const {
    for (std::size_t i = 0; i < _met.size(); ++i) {
        if (_met[i].candidate.component != component) continue;
        if (i < _reachableFrom) return true;
        // Something else drawn over its middle (a full screen above the reels) takes a click
        // meant for it there.
        auto* handler = scene::ComponentCast<ui::IPointerHandler>(const_cast<scene::Component*>(component));
        if (!handler) return false;
        const auto hit = const_cast<ui::HitList&>(_hits).Hit(_met[i].candidate.rect.Center(), {});
        return !hit || std::find(hit->chain.begin(), hit->chain.end(), handler) == hit->chain.end();
    }
    return false;
}

// Searches only the jobs not yet run. Equal orders keep their arrival order, and an order below
// the running job's goes next in line: with 10 running and 10 and 20 waiting, a new 10 lands
// between those two and a 5 before both.
void UiPass::Defer(Job job) {
    job.seq = _seq++;
    auto at = std::upper_bound(_jobs.begin() + static_cast<std::ptrdiff_t>(_next), _jobs.end(), job,
                               [](const Job& a, const Job& b) { return a.order < b.order; });
    _jobs.insert(at, job);
}

void UiPass::DrawFocusRing(const Rect& r) {
    if (!_ctx || !_ctx->pixels) return;
    const float t = 3;
    // The top and bottom bars cover the corners, so the side bars need only the height of the
    // rectangle. For a width of 100 at x 10, the top bar starts at 7 and is 106 wide.
    _ctx->painter.Fill({r.x - t, r.y - t, r.width + 2 * t, t}, focusColor);
    _ctx->painter.Fill({r.x - t, r.Bottom(), r.width + 2 * t, t}, focusColor);
    _ctx->painter.Fill({r.x - t, r.y, t, r.height}, focusColor);
    _ctx->painter.Fill({r.Right(), r.y, t, r.height}, focusColor);
}

// Adds an object's step before visiting its children, so they draw over it. group, clip and tint
// are passed by value, so changes made here reach this subtree only. jobRoot is true for a subtree
// taken from the queue, which would otherwise defer itself again without end.
void UiPass::LayOut(scene::SceneObject& obj, const Rect& parentLayout, const UiPlacement& placement,
                    ui::CanvasGroupState group, std::optional<Rect> clip, ui::Color tint, int parentHit, bool jobRoot) {
    if (!obj.ActiveInHierarchy()) return;
    if (!jobRoot) {
        if (auto* nested = obj.GetComponent<ui::Canvas>(); nested && nested->overrideSorting && nested->Enabled()) {
            Defer({&obj, parentLayout, placement, group, clip, tint, parentHit, nested->sortingOrder, 0});
            return;
        }
        // Unlike a nested canvas, whose order is absolute, a lift counts from the running job: 5
        // within a job of order 10 sorts at 15.
        if (auto* lift = obj.GetComponent<ui::SortOrderOverride>(); lift && lift->Enabled() && lift->Raised()) {
            Defer({&obj, parentLayout, placement, group, clip, tint, parentHit, _jobOrder + lift->sortingOrder, 0});
            return;
        }
    }
    auto* rt = obj.GetComponent<ui::RectTransform>();
    auto* layoutGroup = obj.GetComponent<ui::LayoutGroup>();
    auto childTransforms = [&] {
        std::vector<ui::RectTransform*> out;
        auto& t = obj.Transform();
        for (std::size_t i = 0; i < t.ChildCount(); ++i) {
            auto& child = t.GetChild(i).GameObject();
            if (!child.ActiveSelf()) continue;
            if (auto* crt = child.GetComponent<ui::RectTransform>()) out.push_back(crt);
        }
        return out;
    };
    // The fitted size has to be stored before the object's own rectangle is computed from it
    // below. An axis that is not fitted keeps its current size.
    if (rt && layoutGroup && layoutGroup->Enabled() && (layoutGroup->fitWidth || layoutGroup->fitHeight)) {
        std::vector<Vec2> sizes;
        for (auto* c : childTransforms()) sizes.push_back(c->layout.sizeDelta);
        Rect current = ui::ComputeRect(parentLayout, rt->layout);
        Vec2 want = layoutGroup->PreferredSize(sizes, current.Size());
        Vec2 size{layoutGroup->fitWidth ? want.x : current.width, layoutGroup->fitHeight ? want.y : current.height};
        ui::SetSize(rt->layout, parentLayout, size);
    }
    if (auto* slider = obj.GetComponent<ui::Slider>()) slider->ApplyVisuals();

    Rect layout = rt ? ui::ComputeRect(parentLayout, rt->layout) : parentLayout;
    Vec2 s = rt ? ui::Scale(rt->layout.scale, rt->AnimatedScale()) : Vec2{1, 1};
    // The animated offset moves the computed rectangle, not the stored anchors, and the children
    // follow because they are laid out against it.
    if (rt) {
        const Vec2 moved = layout.Position() + rt->AnimatedOffset();
        layout = {moved.x, moved.y, layout.width, layout.height};
    }
    Vec2 pivot = rt ? rt->layout.pivot : Vec2{0.5f, 0.5f};
    auto* button = obj.GetComponent<ui::Button>();
    if (button && button->Enabled()) {
        s = s * button->LookScale();
        tint = tint * button->LookColor();
    }
    Vec2 p = layout.Position() + ui::Scale(layout.Size(), pivot);
    // Scaling by s about the pivot p sends q to q * s + p * (1 - s), and the parent's placement is
    // applied to that. With an identity parent, a width of 100 from x 0, a centred pivot and s of
    // 0.5, the offset is 25 and the object is drawn from 25 to 75.
    UiPlacement own;
    own.scale = ui::Scale(placement.scale, s);
    own.offset = ui::Scale(ui::Scale(p, Vec2{1 - s.x, 1 - s.y}), placement.scale) + placement.offset;
    Rect drawn = own.Apply(layout);
    if (rt) rt->SetComputed(layout, drawn, own.scale);
    if (auto* cg = obj.GetComponent<ui::CanvasGroup>(); cg && cg->Enabled()) group = ui::Combine(group, cg->Shown());
    if (auto* graphic = obj.GetComponent<ui::Graphic>()) tint = tint * graphic->AnimatedColor();

    // The draw-and-hit pass lists every object it meets, so this one's hit is the next index.
    const int hit = _objects++;
    _steps.push_back({Step::Kind::Object, &obj, layout, drawn, own.scale.x, group, clip, tint, button, parentHit});

    // The object's own step is already listed, so its mask clips only what is below it. clip
    // carries the intersection for the hit entries and for deferred subtrees.
    auto* mask = obj.GetComponent<ui::Mask>();
    const bool masking = mask && mask->Enabled();
    if (masking) {
        clip = clip ? ui::Intersect(*clip, drawn) : drawn;
        _steps.push_back({.kind = Step::Kind::PushClip, .drawn = drawn});
    }
    if (layoutGroup && layoutGroup->Enabled()) {
        auto children = childTransforms();
        std::vector<Vec2> sizes;
        for (auto* c : children) sizes.push_back(c->layout.sizeDelta);
        auto rects = layoutGroup->Arrange(layout, sizes);
        for (std::size_t i = 0; i < children.size(); ++i) {
            auto& l = children[i]->layout;
            // Both anchors at zero make the position run from the parent's corner to the child's
            // pivot: a slot at x 110 in a parent at 100, 40 wide with a centred pivot, gives 10 +
            // 20 = 30.
            l.anchorMin = {0, 0};
            l.anchorMax = {0, 0};
            l.sizeDelta = rects[i].Size();
            l.anchoredPosition = rects[i].Position() - layout.Position() + ui::Scale(rects[i].Size(), l.pivot);
        }
    }
    // A stack shared by the recursion, since the content may sit several levels below its scroll
    // view. It is cut back to this length after the children.
    std::size_t loopsBefore = _loops.size();
    if (auto* sv = obj.GetComponent<ui::ScrollView>(); sv && sv->content) {
        Vec2 off = sv->LoopOffset();
        if (off.x != 0 || off.y != 0) _loops.emplace_back(sv->content, off);
    }
    auto& t = obj.Transform();
    for (std::size_t i = 0; i < t.ChildCount(); ++i) {
        auto& child = t.GetChild(i).GameObject();
        LayOut(child, layout, own, group, clip, tint, hit, false);
        auto* crt = child.GetComponent<ui::RectTransform>();
        for (std::size_t k = 0; crt && k < _loops.size(); ++k) {
            if (_loops[k].first != crt) continue;
            // The wrapped content again, one whole content further on, to fill the gap at its end.
            UiPlacement shifted = own;
            // The loop offset is in layout units before scale: 600 at a scale of 0.5 moves the
            // copy by 300. The copy adds steps and hits of its own.
            shifted.offset = own.offset + ui::Scale(_loops[k].second, own.scale);
            LayOut(child, layout, shifted, group, clip, tint, hit, false);
        }
    }
    _loops.resize(loopsBefore);
    if (masking) _steps.push_back({.kind = Step::Kind::PopClip});
}

// Without a context the clip steps do nothing, but hits are still clipped because each object step
// carries its own clip.
void UiPass::DrawAndHit(const Step& step) {
    switch (step.kind) {
        case Step::Kind::PushClip:
            if (_ctx) _ctx->painter.PushClip(step.drawn);
            return;
        case Step::Kind::PopClip:
            if (_ctx) _ctx->painter.PopClip();
            return;
        case Step::Kind::Object: break;
    }
    scene::SceneObject& obj = *step.object;
    const ui::CanvasGroupState& group = step.group;
    bool target = false;
    ui::IPointerHandler* handler = nullptr;
    ui::IFocusTarget* focusTarget = nullptr;
    scene::Component* focusComponent = nullptr;
    for (std::size_t i = 0; i < obj.ComponentCount(); ++i) {
        auto& c = obj.GetComponentAt(i);
        if (!c.Enabled()) continue;
        if (auto* g = scene::ComponentCast<ui::Graphic>(&c); g && g->raycastTarget) target = true;
        if (!handler) handler = scene::ComponentCast<ui::IPointerHandler>(&c);
        if (!focusTarget && (focusTarget = scene::ComponentCast<ui::IFocusTarget>(&c))) focusComponent = &c;
    }
    // Added even for an object that is no target or is fully transparent, since skipping one would
    // shift the indices that later steps use for their parents.
    _hits.Add({step.drawn, step.clip, target, group.blocksPointer, group.interactable, handler, step.parentHit});
    // A pointer never gets past a target that fills the window, so neither does the focus.
    const Rect hit = step.clip ? ui::Intersect(*step.clip, step.drawn) : step.drawn;
    // Half a unit of slack absorbs rounding: on a canvas 1920 wide, a backdrop from 0.4 to 1919.6
    // still fills it.
    const bool fillsWindow = hit.x <= _canvasRect.x + 0.5f && hit.y <= _canvasRect.y + 0.5f &&
                             hit.Right() >= _canvasRect.Right() - 0.5f && hit.Bottom() >= _canvasRect.Bottom() - 0.5f;
    // Taken before this object's own focus target is added below, so a window-filling button stays
    // reachable itself.
    if (target && group.blocksPointer && fillsWindow) _reachableFrom = _met.size();

    if (_ctx && group.alpha > 0) {
        ui::Color t = step.tint.WithAlpha(step.tint.a * group.alpha);
        for (std::size_t i = 0; i < obj.ComponentCount(); ++i) {
            auto* g = scene::ComponentCast<UiGraphic>(&obj.GetComponentAt(i));
            if (!g || !g->Enabled()) continue;
            if (!_ctx->pixels) {
                g->PlaceUi(*_ctx, step.layout, step.drawn);
                continue;
            }
            // Set for this one draw and cleared after it, so the graphic holds no pointer into the
            // button between frames.
            if (step.button) g->SetSpriteOverride(&step.button->LookSprite());
            g->DrawUi(*_ctx, step.layout, step.drawn, step.drawScale, t);
            g->SetSpriteOverride(nullptr);
        }
    }
    if (focusTarget) {
        const bool usable = focusTarget->CanSubmit() && group.interactable && group.alpha > 0;
        // Unusable targets are recorded too, so that Covered can find them; Run leaves them out of
        // _buttons.
        _met.push_back({{focusTarget, focusComponent, step.drawn}, usable});
        if (usable && focusTarget == _focused) DrawFocusRing(step.drawn);
    }
}

}  // namespace engine::render
