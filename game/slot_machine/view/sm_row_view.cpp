/*
 * Runs one reel: a strip position is tweened, and PlaceItems turns it into the places of the item
 * objects. SetItems must come before SpinTo, as it builds the items that SpinTo searches. _items
 * and _itemViews are filled together and share their indexes. The tween's callback and the SpinTo
 * coroutine both use this object, so the destructor kills the first and expires _alive for the
 * second.
 */
#include "game/slot_machine/view/sm_row_view.h"

#include <cmath>

#include "engine/log/log.h"
#include "engine/render/image.h"
#include "engine/scene/world.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "game/slot_machine/log_texts.h"
#include "game/slot_machine/view/sm_combo_effects.h"

namespace game::slot_machine {

namespace {

using engine::ui::LayoutRect;
using engine::ui::RectTransform;
using engine::ui::Vec2;

// With 120-unit items an icon is 96 units high, while items still lie 120 apart, so 24 units stay
// free between icons.
constexpr float kIconShare = 0.8f;  // of an item's height

}  // namespace

engine::animation::AnimationCurve SMRowView::DefaultSpinCurve() {
    // Leaves at twice the average speed and settles with a flat tangent on the face.
    return engine::animation::AnimationCurve({{0, 0, 0, 2.2f}, {1, 1, 0, 0}});
}

SMRowView::SMRowView(engine::scene::SceneObject& parent, int rowIndex, engine::ui::TweenRunner& tweens,
                     engine::tasks::Scheduler& scheduler, engine::random::IRandom& cosmetic, float itemSize)
    : _rowIndex(rowIndex), _tweens(tweens), _scheduler(scheduler), _cosmetic(cosmetic), _itemSize(itemSize) {
    engine::scene::SceneObject& root = parent.CreateChild("Row" + std::to_string(rowIndex));
    root.AddComponent<RectTransform>().layout = LayoutRect::Pinned({0.5f, 0.5f}, {itemSize, itemSize * 1.5f});
    auto& frame = root.AddComponent<engine::render::Image>();
    frame.color = {0.08f, 0.07f, 0.12f, 0.92f};
    frame.raycastTarget = false;
    root.AddComponent<engine::ui::Mask>();
    _root = root;
    engine::scene::SceneObject& content = root.CreateChild("Content");
    content.AddComponent<RectTransform>().layout = LayoutRect::Stretch();
    _content = content;
    engine::scene::SceneObject& effects = root.CreateChild("EffectContainer");
    effects.AddComponent<RectTransform>().layout = LayoutRect::Stretch();
    _effectContainer = effects;
}

SMRowView::~SMRowView() {
    // Expires before the tween is killed, so a SpinTo that was waiting on it returns instead of
    // using the destroyed reel.
    _alive.reset();
    _tweens.KillTarget(&_strip);
    if (auto* root = _root.Get()) root->GetWorld().DestroyImmediate(*root);
}

void SMRowView::SetItems(std::span<const SMActivity> symbols) {
    // A turn still running would go on moving the strip to a target worked out for the old item
    // count.
    _tweens.KillTarget(&_strip);
    for (auto& item : _itemViews) {
        if (auto* object = item.Get()) object->GetWorld().DestroyImmediate(*object);
    }
    _itemViews.clear();
    _items.assign(symbols.begin(), symbols.end());
    for (std::size_t i = 0; i < _items.size(); ++i) {
        engine::scene::SceneObject& item = _content.Get()->CreateChild("Item" + std::to_string(i));
        const float side = _itemSize * kIconShare;
        item.AddComponent<RectTransform>().layout = LayoutRect::Pinned({0.5f, 0.5f}, {side, side});
        auto& image = item.AddComponent<engine::render::Image>();
        // An empty entry keeps its place on the reel, without a sprite, so that item indexes still
        // match the symbol list.
        image.sprite = _items[i] ? _items[i]->icon : std::string();
        image.color = SymbolColour(_items[i]);
        image.preserveAspect = true;
        image.rasterSize = 128;
        image.raycastTarget = false;
        _itemViews.emplace_back(item);
    }
    // A random face to start on, never the first: r in [1, count - 1). Below three items that
    // range is empty, so such a reel starts on its first face.
    int face = 0;
    // The upper bound is excluded, so the last face isn't picked either: five items start on face
    // 1, 2 or 3, and three items on face 1.
    if (ItemCount() >= 3) {
        face = _cosmetic.Range(1, ItemCount() - 1);
    } else {
        engine::log::Warning(log_texts::kReelTooShort, _rowIndex, ItemCount());
    }
    _strip.SetPosition(engine::ui::ReelStrip::FacePosition(_currentSpinCycle, face, ItemCount()));
    PlaceItems();
}

// Goes by the strip's position, not by the symbol last asked for, so the two differ during a spin
// or when that symbol isn't on the reel.
SMActivity SMRowView::ShownActivity() const {
    if (_items.empty()) return nullptr;
    return _items[static_cast<std::size_t>(ShownFace())];
}

// Finds the first item with the symbol's icon and turns the strip to it. A null symbol, or one not
// on the reel, is logged and lands on face 0.
engine::tasks::Task<void> SMRowView::SpinTo(SMActivity symbol) {
    _currentActivity = symbol;
    int index = -1;
    for (std::size_t k = 0; k < _items.size(); ++k) {
        if (symbol && _items[k] && _items[k]->icon == symbol->icon) {
            index = static_cast<int>(k);
            break;
        }
    }
    if (index < 0) {
        engine::log::Warning(log_texts::kSymbolNotOnReel, symbol ? symbol->name : std::string("(none)"), _rowIndex);
        index = 0;
    }
    // Counts on from the last spin: with three cycles it goes from 0 to -3, then -6. Each target
    // thus lies further along in the same direction, and the reel never has to turn back to reach
    // it.
    _currentSpinCycle -= _cycles;
    _lastSpinStart = _scheduler.GameTime();
    _tweens.KillTarget(&_strip);
    const float target = engine::ui::ReelStrip::FacePosition(_currentSpinCycle, index, ItemCount());
    // The tween changes only the strip's number; without the update callback the items would stand
    // still until the end.
    _spin = _strip.TweenTo(_tweens, target, _duration, _spinCurve).OnUpdate([this] { PlaceItems(); });
    std::weak_ptr<bool> alive = _alive;
    co_await _spin.WaitForEnd();
    if (alive.expired()) co_return;
    // The tween's last step lands on the target; settle exactly so the face is whole.
    _strip.SetPosition(target);
    PlaceItems();
}

// The window reaches 0.75 item heights from its centre and an item 0.5 from its own, so nothing
// past an offset of 1.25 can show. The limit of 1.5 therefore hides items only once they are fully
// outside.
void SMRowView::PlaceItems() {
    const int count = ItemCount();
    for (int i = 0; i < count; ++i) {
        engine::scene::SceneObject* item = _itemViews[static_cast<std::size_t>(i)].Get();
        if (!item) continue;
        const float offset = _strip.ItemOffset(i, count);
        // The window shows the centred item and half of each neighbour; the rest stay hidden.
        item->SetActive(std::abs(offset) < 1.5f);
        if (auto* rect = item->GetComponent<RectTransform>()) rect->SetAnchoredPosition({0, offset * _itemSize});
    }
}

}  // namespace game::slot_machine
