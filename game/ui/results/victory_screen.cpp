/*
 * Presents the reward for a beaten boss, then waits for OK or a countdown before popping itself.
 * Initialize clears any earlier run and starts Present, which shows the bundle, sends its pieces
 * to their slots and finally starts the timer and enables OK. OK, the spin key, Escape and the
 * timer all lead to Continue, which pops only from the top of the stack. Spawned views are
 * recorded in the order they appear, so ReleaseViews can take them down in reverse. Hiding the
 * screen cancels tasks, timer and tweens before the closing signal goes out.
 */
#include "game/ui/results/victory_screen.h"

#include <algorithm>
#include <exception>
#include <utility>

#include <fmt/format.h>

#include "engine/animation/animator.h"
#include "engine/animation/string_hash.h"
#include "engine/log/log.h"
#include "engine/scene/field_reader.h"
#include "engine/scene/scene_object.h"
#include "engine/tasks/cancellation.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/tweens.h"
#include "game/economy/rewards/reward_constants.h"
#include "game/ui/results/log_texts.h"
#include "game/ui/results/result_screen_signals.h"
#include "libs/navigation/stack_navigator.h"

namespace game::ui {

namespace {

// Turns the end of a clip into a flag that can be polled. The flag is shared because this task may
// outlive the waiter, which gives up at its deadline.
engine::tasks::Task<void> MarkWhenDone(engine::tasks::Task<void> play, std::shared_ptr<bool> done) {
    try {
        co_await play;
    } catch (const std::exception&) {
        // A clip cut short (its view despawned) ends the wait as well.
    }
    *done = true;
}

// A missing transform or rect counts as the origin, so callers need no null checks of their own.
engine::ui::Vec2 CenterOf(const engine::scene::Transform* transform) {
    auto* rect = transform ? transform->GameObject().GetComponent<engine::ui::RectTransform>() : nullptr;
    return rect ? rect->GetRect().Center() : engine::ui::Vec2{0, 0};
}

// Centred in its parent at an offset (canvas units), keeping its size.
void PlaceAt(engine::ui::RectTransform& rect, engine::ui::Vec2 offset) {
    // Measured before the anchors change, because sizeDelta is relative to the anchors. An empty
    // size leaves sizeDelta as it was.
    const engine::ui::Vec2 size = rect.GetRect().Size();
    rect.layout.anchorMin = {0.5f, 0.5f};
    rect.layout.anchorMax = {0.5f, 0.5f};
    rect.layout.pivot = {0.5f, 0.5f};
    if (size.x > 0 && size.y > 0) rect.layout.sizeDelta = size;
    rect.layout.anchoredPosition = offset;
}

}  // namespace

void VictoryScreen::Construct(engine::signals::SignalBus& signalBus, economy::RewardsService* rewardsService,
                              IRewardViewPool* viewPool, common::TimerFactory* timers, engine::loop::MainLoop* loop,
                              engine::ui::TweenRunner* tweens, engine::input::InputActions* actions) {
    _actions = actions;
    _signalBus = &signalBus;
    _rewardsService = rewardsService;
    _viewPool = viewPool;
    _timers = timers;
    _loop = loop;
    _tweens = tweens;
}

void VictoryScreen::Initialize(std::int32_t bossLevel) {
    // A second call starts the showing over.
    _tasks.CancelAll();
    StopAutoContinue();
    ReleaseViews();
    _continuePending = false;
    // The level is zero-based, so bossLevel 0 reads "LEVEL 1 COMPLETED".
    _levelCompleted = fmt::format("LEVEL {} COMPLETED", bossLevel + 1);
    if (_levelCompletedText) _levelCompletedText->SetText(_levelCompleted);
    // Must come before Present starts: with no bundle to show, Present can reach SetWaiting(true)
    // without suspending, and a later call here would switch OK off again.
    SetWaiting(false);
    _tasks.Run(Present(bossLevel));
}

engine::tasks::Task<void> VictoryScreen::Present(std::int32_t bossLevel) {
    try {
        std::shared_ptr<economy::ComplexReward> reward;
        if (_rewardsService) {
            reward = _rewardsService->GetLastReceivedRewardWithId<economy::ComplexReward>(
                economy::RewardConstants::BossRewardId(bossLevel), false);
        }
        // The shared pointer in this coroutine keeps the reward alive while ShowBossReward, which
        // holds only a reference, is suspended.
        if (reward) co_await ShowBossReward(*reward);
    } catch (const engine::tasks::OperationCanceledException&) {
        // A cancelled presentation must not reach the lines below, or it would start a countdown
        // on a screen that is hidden or has been initialized again.
        throw;
    } catch (const std::exception& e) {
        // Whatever went wrong with the views, the player still gets the way on.
        engine::log::Error(results::log_texts::kPresentationFailed, e.what());
    }
    StartAutoContinue();
    SetWaiting(true);
}

// Shows the bundle, waits for its effect, then releases the pieces one by one. If the bundle has
// no view the pieces are not shown either, and Present goes straight on to the countdown.
engine::tasks::Task<void> VictoryScreen::ShowBossReward(const economy::ComplexReward& reward) {
    economy::RewardView* view = ShowReward(reward, _background);
    if (!view) co_return;
    const auto& pieces = reward.Rewards();
    std::vector<engine::scene::SceneObject*> slots;
    if (_rewardsHandler) slots = _rewardsHandler->PrepareSlots(pieces.size());
    // Pieces start inside the bundle's own container when it has one, otherwise directly in the
    // background.
    engine::scene::Transform* container = _background;
    if (auto* bundle = dynamic_cast<economy::ComplexRewardView*>(view); bundle && bundle->RewardsContainer())
        container = bundle->RewardsContainer();
    co_await AwaitEffect(*view);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // A null piece is skipped without a delay, and its slot stays empty because slot and piece
        // share the index.
        if (!pieces[i]) continue;
        economy::RewardView* piece = ShowReward(*pieces[i], container);
        // A piece without a slot stays where it was spawned.
        if (piece && i < slots.size() && slots[i]) FlyToSlot(*piece, *slots[i]);
        // Flights overlap and the last one is not awaited. With three pieces and the default times
        // they leave at about 0, 0.15 and 0.3 s, so the countdown starts while the last 0.4 s
        // flight is still under way.
        if (_loop && i + 1 < pieces.size()) co_await _loop->Tasks().DelaySeconds(_rewardMoveDelay);
    }
}

economy::RewardView* VictoryScreen::ShowReward(const model::Reward& reward, engine::scene::Transform* parent) {
    const std::string* source = _rewardsService ? _rewardsService->GetRewardViewTemplate(reward) : nullptr;
    economy::RewardView* view = source && _viewPool ? _viewPool->Spawn(*source, parent) : nullptr;
    if (!view) {
        engine::log::Warning(results::log_texts::kNoRewardView, reward.Id());
        return nullptr;
    }
    view->Initialize(reward);
    // The bundle is recorded before its pieces; ReleaseViews relies on this order.
    _activeRewardsViews.push_back(view);
    return view;
}

// Plays the effect and returns when it ends or a deadline passes, whichever is first. Without a
// main loop the clip is started but not waited for.
engine::tasks::Task<void> VictoryScreen::AwaitEffect(economy::RewardView& view) {
    auto* animator = view.GameObject().GetComponent<engine::animation::Animator>();
    float limit = 0;
    if (animator) {
        const auto* controller = animator->Controller();
        const std::size_t state = controller ? controller->FindState(engine::animation::StringToHash(kEffectAnimation))
                                             : engine::animation::AnimatorController::npos;
        if (state == engine::animation::AnimatorController::npos) {
            // Waiting for a clip that is not there would hold the screen for ever.
            engine::log::Warning(results::log_texts::kNoRewardClip, view.GameObject().Name(), kEffectAnimation);
            co_return;
        }
        // A 2 s clip at speed 0.5 gets 2 / 0.5 + 0.5 = 4.5 s. The floor of 0.01 avoids a division
        // by zero for a paused animator.
        limit = controller->States()[state].Length() / std::max(animator->speed, 0.01f) + kClipEndGraceSeconds;
    }
    auto done = std::make_shared<bool>(false);
    _tasks.Run(MarkWhenDone(view.PlayAnimation(kEffectAnimation), done));
    if (*done || !_loop) co_return;
    auto& scheduler = _loop->Tasks();
    // Without an animator the limit is still 0, so the wait is capped at 1.5 s. Unscaled time lets
    // the deadline pass even when game time is slowed or stopped.
    const double deadline = scheduler.UnscaledTime() + (limit > 0 ? limit : 1.0 + kClipEndGraceSeconds);
    auto ended = [done, &scheduler, deadline] { return *done || scheduler.UnscaledTime() >= deadline; };
    co_await scheduler.WaitUntil(ended);
}

// Moves a piece into its slot, by tween if possible and at once if the rect, tween runner,
// background or a positive move time is missing. Either way it ends as a child of the slot,
// centred in it.
void VictoryScreen::FlyToSlot(economy::RewardView& view, engine::scene::SceneObject& slot) {
    auto* rect = view.GameObject().GetComponent<engine::ui::RectTransform>();
    engine::scene::Transform& transform = view.GameObject().Transform();
    auto land = [&transform, rect, &slot] {
        transform.SetParent(&slot.Transform(), false);
        if (rect) PlaceAt(*rect, {0, 0});
    };
    if (!rect || !_tweens || !_background || _rewardMoveTime <= 0) {
        land();
        return;
    }
    // The piece leaves from the middle of its bundle. It flies in the layer that holds the slots,
    // drawn just after them: from the reward area (drawn before the slots) it would pass under the
    // slot it lands in, and as the layer's last child it would cover the timer and the buttons.
    engine::scene::Transform* row = slot.Transform().Parent();
    // A layer other than the background implies that the row exists, which is why the row can be
    // used below without another check.
    engine::scene::Transform* layer = row && row->Parent() ? row->Parent() : _background;
    const engine::ui::Vec2 origin = CenterOf(layer);
    // Read before the piece changes parent, since it needs the bundle's position. Offsets are
    // relative to the layer's centre: with the layer at (200, 200) and a slot at (300, 120), the
    // target is (100, -80).
    const engine::ui::Vec2 from = CenterOf(transform.Parent()) - origin;
    const engine::ui::Vec2 to = CenterOf(&slot.Transform()) - origin;
    transform.SetParent(layer, false);
    if (layer != _background) transform.SetSiblingIndex(row->GetSiblingIndex() + 1);
    PlaceAt(*rect, from);
    // The screen is the tween's target so that ReleaseViews can stop every flight with one call.
    engine::ui::DoAnchorPos(*_tweens, *rect, to, _rewardMoveTime)
        .SetUpdate(engine::tasks::TimeKind::Unscaled)
        .SetTarget(this)
        .OnComplete(land);
}

void VictoryScreen::StartAutoContinue() {
    StopAutoContinue();
    // Widened to 64 bits before multiplying, so a large number of seconds does not overflow.
    const std::int64_t lengthMs = static_cast<std::int64_t>(_autoContinueTime) * 1000;
    if (!_timers) {
        // Nothing to count with: the screen waits for OK.
        ShowTimer(lengthMs);
        return;
    }
    _autoContinueTimer = _timers->Create(_timers->NowUnixMs() + lengthMs);
    auto show = [this](common::ITimer& timer) { ShowTimer(timer.RemainingTime().count()); };
    // Connected before Start, so the start callback can already fill in the label.
    _timerConnections.push_back(_autoContinueTimer->OnTimerStartCallback().Connect(show));
    _timerConnections.push_back(_autoContinueTimer->OnTimerTickCallback().Connect(show));
    _timerConnections.push_back(_autoContinueTimer->OnTimerFinishCallback().Connect([this] { Continue(); }));
    _autoContinueTimer->Start();
}

// May be called with no timer running. The connections go first, so stopping the timer cannot call
// back into the screen, and the member is emptied before Stop, so IsTimerRunning is already false
// by then.
void VictoryScreen::StopAutoContinue() {
    _timerConnections.clear();
    if (auto timer = std::exchange(_autoContinueTimer, nullptr)) timer->Stop();
}

void VictoryScreen::SetWaiting(bool waiting) {
    _waiting = waiting;
    if (_timerText) _timerText->GameObject().SetActive(waiting);
    if (_tapToContinueText) _tapToContinueText->GameObject().SetActive(waiting);
    if (_okButton) {
        if (waiting) {
            _okButton->Activated();
        } else {
            _okButton->Deactivated();
        }
    }
}

// With 9001 ms left it shows 10, with 9000 ms it shows 9; an overdue timer shows 0.
void VictoryScreen::ShowTimer(std::int64_t remainingMs) {
    // Whole seconds left, rounded up: the count reads 10 ... 1 whatever the frame the tick lands on.
    const std::int64_t seconds = std::max<std::int64_t>(0, (remainingMs + 999) / 1000);
    _timer = fmt::format("({} sec)", seconds);
    if (_timerText) _timerText->SetText(_timer);
}

void VictoryScreen::Continue() {
    if (!Navigator()) return;
    // Only the screen on top pops itself: a second click, or the timer in the same frame as a
    // click, finds it gone and does nothing.
    if (!IsOnTop()) {
        // Tells a covered screen from one already popped: Continue drops the timer before popping,
        // so a late second call finds none and leaves no request behind. OnBecameActive picks the
        // request up.
        if (_shown && _autoContinueTimer) _continuePending = true;
        return;
    }
    StopAutoContinue();
    PopIfOnTop();
}

void VictoryScreen::OnAppear(quillfern::navigation::Completion onComplete) {
    StackScreen::OnAppear(std::move(onComplete));
    _shown = true;
    _continuePending = false;
    if (_okButton) _okConnection = _okButton->ConnectClick([this] { Continue(); });
    // Space or Enter is a click on OK (so not taken while OK is off), and never spins the reels
    // under the screen.
    if (_actions) {
        _keys = _actions->Subscribe(kKeyPriority, [this](engine::input::InputAction action) {
            // On top, the spin action is used up even when OK is off, so presses during the
            // presentation do not reach handlers below.
            if (action != engine::input::InputAction::Spin || !IsOnTop()) return false;
            engine::ui::PointerEvent key;
            if (_okButton) _okButton->OnPointerClick(key);
            return true;
        });
    }
}

void VictoryScreen::OnBecameActive() {
    StackScreen::OnBecameActive();
    // The flag is cleared before Continue runs, because Continue may set it again if the screen is
    // still not on top.
    if (std::exchange(_continuePending, false)) Continue();
}

// Returns true even during the presentation, when the press has no effect.
bool VictoryScreen::OnBack() {
    if (_waiting) Continue();
    return true;
}

void VictoryScreen::OnDisappear(quillfern::navigation::Completion onComplete) {
    StackScreen::OnDisappear(std::move(onComplete));
    _okConnection.Reset();
    _keys.Reset();
    // Presentation steps stop before the views go, so none of them resumes with a despawned view.
    _tasks.CancelAll();
    StopAutoContinue();
    ReleaseViews();
    _waiting = false;
    _continuePending = false;
    // A pooled screen can be hidden again without having been shown in between.
    if (!std::exchange(_shown, false)) return;
    // Fired last, so a listener that shows this screen again finds the timer, views and slots
    // already released.
    if (_signalBus) _signalBus->Fire(signals::VictoryScreenClosedSignal{});
}

void VictoryScreen::ReleaseViews() {
    // Flights are stopped before anything despawns, because their landing step holds references to
    // the view and its slot.
    if (_tweens) _tweens->KillTarget(this);
    // The pieces first: they may still hang under their bundle.
    for (auto it = _activeRewardsViews.rbegin(); it != _activeRewardsViews.rend(); ++it) (*it)->Despawn();
    _activeRewardsViews.clear();
    // Slots go back after the views, since landed pieces are children of their slots.
    if (_rewardsHandler) _rewardsHandler->ReturnSlots();
}

void VictoryScreen::FromJson(engine::scene::FieldReader& fields) {
    fields.ReadRef("_rewardsHandler", _rewardsHandler);
    fields.ReadRef("_levelCompletedText", _levelCompletedText);
    fields.ReadRef("_timerText", _timerText);
    fields.ReadRef("_tapToContinueText", _tapToContinueText);
    fields.ReadRef("_okButton", _okButton);
    fields.ReadTransform("_background", _background);
    // Zero is allowed and makes FlyToSlot place pieces at once.
    fields.Read("_rewardMoveTime", _rewardMoveTime, engine::data::AtLeast<float>(0));
    fields.Read("_rewardMoveDelay", _rewardMoveDelay, engine::data::AtLeast<float>(0));
    fields.Read("_autoContinueTime", _autoContinueTime, engine::data::AtLeast<std::int32_t>(1));
    StackScreen::FromJson(fields);
}

}  // namespace game::ui
