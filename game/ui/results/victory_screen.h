#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/di/inject.h"
#include "engine/input/input_action.h"
#include "engine/loop/main_loop.h"
#include "engine/render/text_label.h"
#include "engine/scene/transform.h"
#include "engine/signals/connection.h"
#include "engine/signals/signal_bus.h"
#include "engine/tasks/task.h"
#include "engine/ui/tween.h"
#include "game/common/timer.h"
#include "game/economy/rewards/complex_reward.h"
#include "game/economy/rewards/rewards_service.h"
#include "game/economy/views/reward_view.h"
#include "game/ui/button.h"
#include "game/ui/results/i_reward_view_pool.h"
#include "game/ui/results/victory_screen_rewards_handler.h"
#include "libs/navigation/stack_screen.h"

namespace game::ui {

// Shown when a level's boss is beaten; hiding it lets the battle go on with the next level.
//
//   pushed -> Initialize(bossLevel): "LEVEL {n} COMPLETED"; timer and tap labels hidden, OK off
//     presentation: the level's boss bundle under _background, its "Effect" clip, then each piece
//     flies into its slot (_rewardMoveTime), _rewardMoveDelay apart. No bundle: texts only.
//   waiting: the timer counts "({n} sec)" down from _autoContinueTime; labels shown, OK on
//   OK clicked, or the timer ends -> continue (only while on top): the timer stops, pop
//   hidden -> listeners off, views back to their pool, VictoryScreenClosedSignal once per showing
class VictoryScreen final : public quillfern::navigation::StackScreen {
public:
    static constexpr std::int32_t kDefaultAutoContinueTime = 10;
    static constexpr float kDefaultRewardMoveTime = 0.4f;
    static constexpr float kDefaultRewardMoveDelay = 0.15f;
    static constexpr std::string_view kEffectAnimation = "Effect";
    // A clip that never reports its end holds the screen no longer than its length and this.
    static constexpr float kClipEndGraceSeconds = 0.5f;
    // Space and Enter reach the modal before anything under it.
    static constexpr int kKeyPriority = 30;

    using ConstructInject =
        engine::di::Inject<engine::signals::SignalBus&, economy::RewardsService*, IRewardViewPool*,
                           common::TimerFactory*, engine::loop::MainLoop*, engine::ui::TweenRunner*,
                           engine::input::InputActions*>;
    void Construct(engine::signals::SignalBus& signalBus, economy::RewardsService* rewardsService,
                   IRewardViewPool* viewPool, common::TimerFactory* timers, engine::loop::MainLoop* loop,
                   engine::ui::TweenRunner* tweens, engine::input::InputActions* actions = nullptr);

    // Called right after the push with the zero-based level just completed; the presentation
    // runs on by itself.
    void Initialize(std::int32_t bossLevel);

    void OnAppear(quillfern::navigation::Completion onComplete) override;
    void OnDisappear(quillfern::navigation::Completion onComplete) override;
    void OnBecameActive() override;
    // Escape is OK: it goes on once the presentation is over, and is held back until then.
    bool OnBack() override;

    const std::string& LevelCompletedText() const { return _levelCompleted; }
    const std::string& TimerText() const { return _timer; }
    bool IsTimerRunning() const { return _autoContinueTimer != nullptr; }
    // Whether the presentation is over and the screen waits for OK or its timer.
    bool IsWaiting() const { return _waiting; }
    const std::vector<economy::RewardView*>& ActiveRewardsViews() const { return _activeRewardsViews; }
    VictoryScreenRewardsHandler* RewardsHandler() const { return _rewardsHandler; }

    // _levelCompletedText, _timerText, _tapToContinueText (labels), _okButton, _background (a
    // path), _rewardsHandler, _rewardMoveTime, _rewardMoveDelay (seconds), _autoContinueTime
    // (whole seconds, at least 1).
    void FromJson(engine::scene::FieldReader& fields) override;

private:
    engine::tasks::Task<void> Present(std::int32_t bossLevel);
    engine::tasks::Task<void> ShowBossReward(const economy::ComplexReward& reward);
    engine::tasks::Task<void> AwaitEffect(economy::RewardView& view);
    economy::RewardView* ShowReward(const model::Reward& reward, engine::scene::Transform* parent);
    void FlyToSlot(economy::RewardView& view, engine::scene::SceneObject& slot);
    void StartAutoContinue();
    void StopAutoContinue();
    void SetWaiting(bool waiting);
    void ShowTimer(std::int64_t remainingMs);
    void Continue();
    void ReleaseViews();

    engine::signals::SignalBus* _signalBus = nullptr;
    economy::RewardsService* _rewardsService = nullptr;
    IRewardViewPool* _viewPool = nullptr;
    common::TimerFactory* _timers = nullptr;
    engine::loop::MainLoop* _loop = nullptr;
    engine::ui::TweenRunner* _tweens = nullptr;
    engine::input::InputActions* _actions = nullptr;

    VictoryScreenRewardsHandler* _rewardsHandler = nullptr;
    engine::render::TextLabel* _levelCompletedText = nullptr;
    engine::render::TextLabel* _timerText = nullptr;
    engine::render::TextLabel* _tapToContinueText = nullptr;
    engine::scene::Transform* _background = nullptr;
    Button* _okButton = nullptr;
    float _rewardMoveTime = kDefaultRewardMoveTime;
    float _rewardMoveDelay = kDefaultRewardMoveDelay;
    std::int32_t _autoContinueTime = kDefaultAutoContinueTime;

    std::string _levelCompleted;
    std::string _timer;
    bool _shown = false;
    bool _waiting = false;
    // The timer ended while another screen covered this one: continue once it is on top again.
    bool _continuePending = false;
    std::shared_ptr<common::Timer> _autoContinueTimer;
    std::vector<engine::signals::Connection> _timerConnections;
    std::vector<economy::RewardView*> _activeRewardsViews;
    engine::signals::Connection _okConnection;
    engine::signals::Connection _keys;
    engine::tasks::TaskScope _tasks;  // last: no presentation step resumes into a gone screen
};

}  // namespace game::ui
