#pragma once
#include "engine/scene/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/tween.h"

// The tweens views use most, each tied to its component as target so that
// runner.KillTarget(&component) ends them when the view goes away.
namespace engine::ui {

Tween DoFade(TweenRunner& runner, CanvasGroup& group, float to, float seconds);
Tween DoMove(TweenRunner& runner, scene::Transform& transform, const scene::Vec3& to, float seconds);
Tween DoLocalMove(TweenRunner& runner, scene::Transform& transform, const scene::Vec3& to, float seconds);
Tween DoScale(TweenRunner& runner, scene::Transform& transform, const scene::Vec3& to, float seconds);
Tween DoAnchorPos(TweenRunner& runner, RectTransform& rect, Vec2 to, float seconds);
Tween DoUiScale(TweenRunner& runner, RectTransform& rect, Vec2 to, float seconds);
Tween DoValue(TweenRunner& runner, Slider& slider, float to, float seconds);
// Unbounded for looping views: a reel turns whole turns by going past 0.
Tween DoVerticalNormalizedPos(TweenRunner& runner, ScrollView& view, float to, float seconds);
Tween DoHorizontalNormalizedPos(TweenRunner& runner, ScrollView& view, float to, float seconds);

}  // namespace engine::ui
