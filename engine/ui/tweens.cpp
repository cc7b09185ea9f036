/*
 * Builds ready-made tweens for UI and scene properties on the getter form of TweenRunner::To. The
 * start value is therefore read when the tween begins, after its delay, not when the function is
 * called. Getter and setter hold a scene::Ref and test it on each use, so once it is empty they
 * return a fallback or write nothing. SetTarget stores the component's address, so one KillTarget
 * call ends every live tween on that component, a move and a scale of the same transform alike.
 */
#include "engine/ui/tweens.h"

#include "engine/scene/scene_object.h"

namespace engine::ui {

Tween DoFade(TweenRunner& r, CanvasGroup& g, float to, float seconds) {
    scene::Ref<CanvasGroup> ref(g);
    // The alpha written is from + (to - from) * e: fading from 1 to 0 gives 0.25 at an eased
    // progress of 0.75.
    return r.To<float>([ref] { return ref ? ref->Alpha() : 0.0f; },
                       [ref](float a) { if (auto* c = ref.Get()) c->SetAlpha(a); }, to, seconds)
        .SetTarget(&g);
}

Tween DoMove(TweenRunner& r, scene::Transform& t, const scene::Vec3& to, float seconds) {
    // The Ref is to the owning object, and the transform is fetched through it on each call. The
    // target is still the transform's address, so KillTarget needs &t, not the object.
    scene::Ref<scene::SceneObject> owner(t.GameObject());
    return r.To<scene::Vec3>([owner] { return owner ? owner->Transform().Position() : scene::Vec3{}; },
                             [owner](const scene::Vec3& p) { if (auto* o = owner.Get()) o->Transform().SetPosition(p); },
                             to, seconds)
        .SetTarget(&t);
}

Tween DoLocalMove(TweenRunner& r, scene::Transform& t, const scene::Vec3& to, float seconds) {
    scene::Ref<scene::SceneObject> owner(t.GameObject());
    return r.To<scene::Vec3>([owner] { return owner ? owner->Transform().LocalPosition() : scene::Vec3{}; },
                             [owner](const scene::Vec3& p) { if (auto* o = owner.Get()) o->Transform().SetLocalPosition(p); },
                             to, seconds)
        .SetTarget(&t);
}

Tween DoScale(TweenRunner& r, scene::Transform& t, const scene::Vec3& to, float seconds) {
    scene::Ref<scene::SceneObject> owner(t.GameObject());
    // The fallback is One() rather than a default Vec3, as one is the neutral scale.
    return r.To<scene::Vec3>([owner] { return owner ? owner->Transform().LocalScale() : scene::Vec3::One(); },
                             [owner](const scene::Vec3& s) { if (auto* o = owner.Get()) o->Transform().SetLocalScale(s); },
                             to, seconds)
        .SetTarget(&t);
}

Tween DoAnchorPos(TweenRunner& r, RectTransform& rect, Vec2 to, float seconds) {
    scene::Ref<RectTransform> ref(rect);
    return r.To<Vec2>([ref] { return ref ? ref->AnchoredPosition() : Vec2{}; },
                      [ref](Vec2 p) { if (auto* c = ref.Get()) c->SetAnchoredPosition(p); }, to, seconds)
        .SetTarget(&rect);
}

Tween DoUiScale(TweenRunner& r, RectTransform& rect, Vec2 to, float seconds) {
    scene::Ref<RectTransform> ref(rect);
    return r.To<Vec2>([ref] { return ref ? ref->Scale() : Vec2{1, 1}; },
                      [ref](Vec2 s) { if (auto* c = ref.Get()) c->SetScale(s); }, to, seconds)
        .SetTarget(&rect);
}

Tween DoValue(TweenRunner& r, Slider& s, float to, float seconds) {
    scene::Ref<Slider> ref(s);
    return r.To<float>([ref] { return ref ? ref->Value() : 0.0f; },
                       [ref](float v) { if (auto* c = ref.Get()) c->SetValue(v); }, to, seconds)
        .SetTarget(&s);
}

Tween DoVerticalNormalizedPos(TweenRunner& r, ScrollView& v, float to, float seconds) {
    scene::Ref<ScrollView> ref(v);
    // Nothing is clamped here: going from 0 to -3, an eased progress of 0.5 passes -1.5 to the
    // view.
    return r.To<float>([ref] { return ref ? ref->VerticalNormalizedPosition() : 0.0f; },
                       [ref](float y) { if (auto* c = ref.Get()) c->SetVerticalNormalizedPosition(y); }, to, seconds)
        .SetTarget(&v);
}

Tween DoHorizontalNormalizedPos(TweenRunner& r, ScrollView& v, float to, float seconds) {
    scene::Ref<ScrollView> ref(v);
    return r.To<float>([ref] { return ref ? ref->HorizontalNormalizedPosition() : 0.0f; },
                       [ref](float x) { if (auto* c = ref.Get()) c->SetHorizontalNormalizedPosition(x); }, to, seconds)
        .SetTarget(&v);
}

}  // namespace engine::ui
