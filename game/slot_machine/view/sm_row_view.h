#pragma once
#include <memory>
#include <span>
#include <vector>

#include "engine/animation/animation_curve.h"
#include "engine/random/random.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/tasks/scheduler.h"
#include "engine/tasks/task.h"
#include "engine/ui/reel_strip.h"
#include "engine/ui/tween.h"
#include "game/slot_machine/sm_activity_asset.h"

namespace engine::render {
class Image;
}

namespace game::slot_machine {

// One drawn reel: the row's symbols as images on a looping strip inside a clipped window.
//
//   SetItems:  items replaced, a random start face (face 0 with fewer than 3 items)
//   SpinTo:    the strip turns `cycles` whole turns further back plus the way to the symbol's
//              face, along spinCurve over `duration`, and ends on that face
//
// Symbols are found on the reel by icon. A symbol with no item on the reel is logged and the
// reel stops on its first face, so it always rests on a whole face.
class SMRowView {
public:
    // Builds the reel's objects under `parent`; `cosmetic` picks start faces and nothing else.
    SMRowView(engine::scene::SceneObject& parent, int rowIndex, engine::ui::TweenRunner& tweens,
              engine::tasks::Scheduler& scheduler, engine::random::IRandom& cosmetic, float itemSize);
    ~SMRowView();
    SMRowView(const SMRowView&) = delete;
    SMRowView& operator=(const SMRowView&) = delete;

    void SetItems(std::span<const SMActivity> symbols);
    engine::tasks::Task<void> SpinTo(SMActivity symbol);

    void SetDuration(float seconds) { _duration = seconds; }
    void SetCycles(int cycles) { _cycles = cycles; }
    void SetSpinCurve(engine::animation::AnimationCurve curve) { _spinCurve = std::move(curve); }

    float Duration() const { return _duration; }
    int Cycles() const { return _cycles; }
    int CurrentSpinCycle() const { return _currentSpinCycle; }
    SMActivity CurrentActivity() const { return _currentActivity; }
    const ActivityList& Items() const { return _items; }
    // The symbol on the face in the window's centre (null with no items).
    SMActivity ShownActivity() const;
    int ShownFace() const { return _strip.Face(ItemCount()); }
    const engine::ui::ReelStrip& Strip() const { return _strip; }
    bool IsSpinning() const { return _spin.IsActive(); }
    // Game time the last spin started at (negative before the first).
    double LastSpinStart() const { return _lastSpinStart; }
    // Where row effects go.
    engine::scene::SceneObject& EffectContainer() { return *_effectContainer.Get(); }
    engine::scene::SceneObject& Root() { return *_root.Get(); }

    // The default reel ease: quick away, a long slow stop.
    static engine::animation::AnimationCurve DefaultSpinCurve();

private:
    int ItemCount() const { return static_cast<int>(_items.size()); }
    void PlaceItems();

    int _rowIndex;
    engine::ui::TweenRunner& _tweens;
    engine::tasks::Scheduler& _scheduler;
    engine::random::IRandom& _cosmetic;
    float _itemSize;
    engine::scene::Ref<engine::scene::SceneObject> _root;
    engine::scene::Ref<engine::scene::SceneObject> _content;
    engine::scene::Ref<engine::scene::SceneObject> _effectContainer;
    std::vector<engine::scene::Ref<engine::scene::SceneObject>> _itemViews;
    ActivityList _items;
    engine::ui::ReelStrip _strip;
    engine::animation::AnimationCurve _spinCurve = DefaultSpinCurve();
    engine::ui::Tween _spin;
    float _duration = 0;
    int _cycles = 1;
    int _currentSpinCycle = 1;
    SMActivity _currentActivity = nullptr;
    double _lastSpinStart = -1;
    // A spin that outlives the reel touches nothing of it when its tween ends.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace game::slot_machine
