#pragma once
#include "engine/data/enum_names.h"
#include "engine/signals/callback.h"
#include "engine/ui/easing.h"
#include "engine/ui/geometry.h"
#include "engine/ui/pointer_event.h"

namespace engine::ui {

enum class ScrollMovement {
    Unrestricted,  // no bounds
    Elastic,       // may be pulled past the ends and springs back
    Clamped,       // stops hard at the ends
};

struct ScrollViewSettings {
    bool horizontal = false;
    bool vertical = true;
    ScrollMovement movement = ScrollMovement::Elastic;
    float elasticity = 0.1f;         // seconds the spring-back takes, roughly
    bool inertia = true;
    float decelerationRate = 0.135f; // share of the speed kept after one second
    float scrollSensitivity = 30;    // canvas units per wheel line
    // Endless content (a reel): the position wraps around the content size and one whole
    // normalised unit is one whole turn, so tweening the position by -3 turns the reel three times.
    bool loop = false;
    // Snapping to items of a fixed step (cell plus spacing); 0 on an axis: no snapping there.
    Vec2 snapStep{0, 0};
    float snapDuration = 0.2f;
    float snapSpeedThreshold = 50;  // below this speed an inertial glide hands over to the snap
};

// The scrolling of a viewport over a larger content, without any drawing. The position is how
// far the content has moved: (0,0) shows its top left, Limit() its bottom right. Normalised
// positions follow the designers' convention: horizontal 0 left .. 1 right, vertical 1 top .. 0
// bottom.
class ScrollViewLogic : public IPointerHandler {
public:
    signals::Callback<Vec2> onValueChanged;  // normalised position
    signals::Callback<int> onSnapped;        // item index along the snapping axis

    ScrollViewSettings settings;

    void SetViewportSize(Vec2 size);
    void SetContentSize(Vec2 size);
    Vec2 ViewportSize() const { return _viewport; }
    Vec2 ContentSize() const { return _content; }
    Vec2 Limit() const;

    Vec2 Position() const { return _position; }
    // For drawing an endless content: the position folded into [0, content size).
    Vec2 WrappedPosition() const;
    void SetPosition(Vec2 position);
    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 normalized);
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float x);
    Vec2 Velocity() const { return _velocity; }
    bool IsDragging() const { return _dragging; }
    bool IsAnimating() const { return _animating; }

    // Programmatic scroll over time (a card brought into view); stopped by a new drag.
    void AnimateTo(Vec2 position, float seconds, Ease ease = Ease::OutCubic);
    void AnimateToNormalized(Vec2 normalized, float seconds, Ease ease = Ease::OutCubic);
    void StopMovement();

    // Snapping: the item nearest to the current position and a scroll to an item.
    int SnapIndex() const;
    Vec2 PositionOfItem(int index) const;
    void SnapTo(int index, bool animated);

    // Once per frame, after input, with the real frame time.
    void Update(float unscaledDelta);

    std::uint32_t HandledEvents() const override { return kPointerDown | kPointerDrag | kPointerScroll; }
    void OnPointerDown(PointerEvent& e) override;
    void OnBeginDrag(PointerEvent& e) override;
    void OnDrag(PointerEvent& e) override;
    void OnEndDrag(PointerEvent& e) override;
    void OnScroll(PointerEvent& e) override;

private:
    bool Axis(int a) const { return a == 0 ? settings.horizontal : settings.vertical; }
    float OutOfBounds(int axis, float p) const;
    void Set(Vec2 p);
    void StartSnap();
    static float Get(Vec2 v, int a) { return a == 0 ? v.x : v.y; }
    static void Put(Vec2& v, int a, float value) { (a == 0 ? v.x : v.y) = value; }

    Vec2 _viewport{100, 100};
    Vec2 _content{100, 100};
    Vec2 _position;
    Vec2 _velocity;
    Vec2 _previous;
    bool _dragging = false;
    Vec2 _dragStartPointer;
    Vec2 _dragStartPosition;
    bool _animating = false;
    bool _snapPending = false;
    Vec2 _animFrom, _animTo;
    float _animTime = 0, _animDuration = 0;
    Ease _animEase = Ease::OutCubic;
    int _animSnapIndex = -1;
};

// The spring of the engine's scroll views: a critically damped move towards a target.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float delta);
// How far content pulled past an end is drawn: less and less as it is pulled further.
float RubberBand(float overStretch, float viewSize);

}  // namespace engine::ui

// The names templates write.
namespace engine::data {

template <>
struct EnumTable<ui::ScrollMovement> {
    static constexpr std::string_view kTypeName = "ScrollMovement";
    static constexpr EnumEntry<ui::ScrollMovement> kEntries[] = {
        {ui::ScrollMovement::Unrestricted, "Unrestricted"},
        {ui::ScrollMovement::Elastic, "Elastic"},
        {ui::ScrollMovement::Clamped, "Clamped"},
    };
    static std::span<const EnumEntry<ui::ScrollMovement>> Entries() { return kEntries; }
};

}  // namespace engine::data
