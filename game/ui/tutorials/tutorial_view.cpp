/*
 * Keeps a hint bubble beside an anchor control. ShowAt stores the anchor, places the bubble and
 * only then activates the object; LateUpdate repeats the placement until Hide drops the anchor.
 * Each placement first settles the canvas order, then turns the wanted point into an anchored
 * position. Component pointers are looked up on demand, so the methods do not depend on Awake
 * having run.
 */
#include "game/ui/tutorials/tutorial_view.h"

#include "engine/scene/field_reader.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_rect.h"

namespace game::ui {

namespace {
constexpr float kHintLift = 0.3f;

// The rectangle the hint lays out in: its parent's, as the interface pass last computed it.
engine::ui::Rect ParentRect(const engine::scene::SceneObject& object) {
    const auto* parent = object.Transform().Parent();
    const auto* rect = parent ? parent->GameObject().GetComponent<engine::ui::RectTransform>() : nullptr;
    return rect ? rect->GetRect() : engine::ui::Rect{};
}
}  // namespace

engine::ui::Vec2 TutorialHintPoint(const engine::ui::RectTransform& anchor, float hintHeight) {
    // With an anchor at x 100, width 200, pivot x 0.5 and top 400, a hint 50 high goes to x 200, y
    // 400 - 0.3 * 50 = 385.
    const auto& r = anchor.GetRect();
    return {r.x + r.width * anchor.layout.pivot.x, r.Top() - kHintLift * hintHeight};
}

void TutorialView::Awake() { FindParts(); }

void TutorialView::FindParts() {
    // A part that is already set, such as a description given by FromJson, is not searched for
    // again.
    if (!_rect) _rect = GameObject().GetComponent<engine::ui::RectTransform>();
    if (!_description) _description = GameObject().GetComponentInChildren<engine::render::TextLabel>(true);
}

engine::ui::RectTransform* TutorialView::Rect() {
    FindParts();
    return _rect;
}

void TutorialView::LateUpdate(float) {
    if (_anchor) Place();
}

void TutorialView::SetDescription(std::string text) {
    FindParts();
    if (_description) _description->SetText(std::move(text));
}

std::string TutorialView::Description() {
    FindParts();
    return _description ? _description->Text() : std::string();
}

void TutorialView::ShowAt(engine::ui::RectTransform& anchor) {
    _anchor = engine::scene::Ref<engine::ui::RectTransform>(anchor);
    Place();
    GameObject().SetActive(true);
}

void TutorialView::Hide() {
    _anchor.Reset();
    GameObject().SetActive(false);
}

bool TutorialView::IsShown() const { return GameObject().ActiveSelf(); }

void TutorialView::MoveTo(engine::scene::Transform& parent) {
    // The offset is reset even when the parent stays the same. A hint that still has its anchor is
    // placed beside it again by the next LateUpdate.
    if (GameObject().Transform().Parent() != &parent) GameObject().Transform().SetParent(&parent, false);
    if (Rect()) _rect->SetAnchoredPosition({0, 0});
}

void TutorialView::SortOverHolder() {
    auto* own = GameObject().GetComponent<engine::ui::Canvas>();
    if (!own) return;
    const engine::ui::Canvas* holder = nullptr;
    // The walk starts at the parent, so the hint's own canvas is not considered. It ends at the
    // nearest ancestor canvas that overrides sorting, or at the outermost canvas when none does.
    for (const auto* t = GameObject().Transform().Parent(); t; t = t->Parent()) {
        const auto* c = t->GameObject().GetComponent<engine::ui::Canvas>();
        if (!c) continue;
        holder = c;
        if (c->overrideSorting) break;
    }
    if (holder) own->sortingOrder = holder->sortingOrder + 1;
}

void TutorialView::Place() {
    SortOverHolder();
    auto* anchor = _anchor.Get();
    if (!Rect() || !anchor) return;
    const engine::ui::Rect parent = ParentRect(GameObject());
    const auto& l = _rect->layout;
    // The height is computed from the layout here, so the first placement does not need the hint's
    // own rectangle to be up to date.
    const float height = engine::ui::ComputeRect(parent, l).height;
    const engine::ui::Vec2 point = TutorialHintPoint(*anchor, height);
    // anchoredPosition is the pivot's offset from the anchors' reference point in the parent.
    const engine::ui::Vec2 amin = parent.Position() + engine::ui::Scale(l.anchorMin, parent.Size());
    const engine::ui::Vec2 span = engine::ui::Scale(l.anchorMax - l.anchorMin, parent.Size());
    // In a parent at (0, 0) sized 1000 by 800 with both anchors at 0.5, the reference point is
    // (500, 400), so the point (200, 385) gives (-300, -15). Stretched anchors have a span, and
    // the pivot picks the reference within it.
    _rect->SetAnchoredPosition(point - (amin + engine::ui::Scale(span, l.pivot)));
}

void TutorialView::FromJson(engine::scene::FieldReader& fields) { fields.ReadRef("description", _description); }

}  // namespace game::ui
