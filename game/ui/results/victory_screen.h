#pragma once
#include <cstdint>
#include <string>

#include "engine/di/inject.h"
#include "engine/render/text_label.h"
#include "engine/signals/connection.h"
#include "engine/signals/signal_bus.h"
#include "game/ui/button.h"
#include "game/ui/results/result_screens_auto_close.h"
#include "libs/navigation/stack_screen.h"

namespace game::ui {

// Shown when a level's boss is beaten; hiding it lets the battle go on with the next level.
//
//   pushed -> Initialize(bossLevel): "LEVEL {n} COMPLETED", the timer starts
//   OK clicked, or _autoContinueTime seconds pass -> continue: the timer stops, the screen pops
//   hidden -> VictoryScreenClosedSignal, once per showing
//
// The boss reward's presentation comes with the rewards' views; until then the screen shows its
// texts and starts the timer at once.
class VictoryScreen final : public quillfern::navigation::StackScreen {
public:
    static constexpr std::int32_t kDefaultAutoContinueTime = 10;

    using ConstructInject = engine::di::Inject<engine::signals::SignalBus&, ResultScreensAutoClose*>;
    void Construct(engine::signals::SignalBus& signalBus, ResultScreensAutoClose* autoClose);

    // Called right after the push with the zero-based level just completed.
    void Initialize(std::int32_t bossLevel);

    void OnAppear(quillfern::navigation::Completion onComplete) override;
    void OnDisappear(quillfern::navigation::Completion onComplete) override;
    void Update(float deltaTime) override;

    const std::string& LevelCompletedText() const { return _levelCompleted; }
    const std::string& TimerText() const { return _timer; }
    bool IsTimerRunning() const { return _timerRunning; }

    // _levelCompletedText, _timerText, _tapToContinueText (labels), _okButton, _autoContinueTime
    // (whole seconds, at least 1).
    void FromJson(engine::scene::FieldReader& fields) override;

private:
    void Continue();
    void ShowTimer();

    engine::signals::SignalBus* _signalBus = nullptr;
    engine::render::TextLabel* _levelCompletedText = nullptr;
    engine::render::TextLabel* _timerText = nullptr;
    engine::render::TextLabel* _tapToContinueText = nullptr;
    Button* _okButton = nullptr;
    std::int32_t _autoContinueTime = kDefaultAutoContinueTime;
    std::string _levelCompleted;
    std::string _timer;
    bool _timerRunning = false;
    bool _shown = false;
    double _remaining = 0;
    engine::signals::Connection _okConnection;
};

}  // namespace game::ui
