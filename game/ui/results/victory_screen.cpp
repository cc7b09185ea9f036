#include "game/ui/results/victory_screen.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/scene/field_reader.h"
#include "engine/scene/scene_object.h"
#include "game/ui/results/result_screen_signals.h"
#include "libs/navigation/stack_navigator.h"

namespace game::ui {

void VictoryScreen::Construct(engine::signals::SignalBus& signalBus, ResultScreensAutoClose*) {
    // Unattended runs need nothing special here: the timer closes the screen anyway.
    _signalBus = &signalBus;
}

void VictoryScreen::Initialize(std::int32_t bossLevel) {
    _levelCompleted = fmt::format("LEVEL {} COMPLETED", bossLevel + 1);
    if (_levelCompletedText) _levelCompletedText->SetText(_levelCompleted);
    _remaining = _autoContinueTime;
    _timerRunning = true;
    ShowTimer();
    if (_timerText) _timerText->GameObject().SetActive(true);
    if (_tapToContinueText) _tapToContinueText->GameObject().SetActive(true);
}

void VictoryScreen::OnAppear(quillfern::navigation::Completion onComplete) {
    StackScreen::OnAppear(std::move(onComplete));
    _shown = true;
    if (_okButton) _okConnection = _okButton->ConnectClick([this] { Continue(); });
}

void VictoryScreen::OnDisappear(quillfern::navigation::Completion onComplete) {
    StackScreen::OnDisappear(std::move(onComplete));
    _okConnection.Reset();
    _timerRunning = false;
    // A pooled screen can be hidden again without having been shown in between.
    if (!std::exchange(_shown, false)) return;
    if (_signalBus) _signalBus->Fire(signals::VictoryScreenClosedSignal{});
}

void VictoryScreen::Update(float deltaTime) {
    if (!_timerRunning) return;
    _remaining -= deltaTime;
    if (_remaining <= 0) {
        Continue();
        return;
    }
    ShowTimer();
}

void VictoryScreen::Continue() {
    _timerRunning = false;
    // Only the screen on top may pop itself; a second click after the pop does nothing.
    if (auto* navigator = Navigator(); navigator && navigator->Current() == this) navigator->Pop();
}

void VictoryScreen::ShowTimer() {
    _timer = fmt::format("({} sec)", static_cast<std::int32_t>(std::ceil(std::max(_remaining, 0.0))));
    if (_timerText) _timerText->SetText(_timer);
}

void VictoryScreen::FromJson(engine::scene::FieldReader& fields) {
    fields.ReadRef("_levelCompletedText", _levelCompletedText);
    fields.ReadRef("_timerText", _timerText);
    fields.ReadRef("_tapToContinueText", _tapToContinueText);
    fields.ReadRef("_okButton", _okButton);
    fields.Read("_autoContinueTime", _autoContinueTime, engine::data::AtLeast<std::int32_t>(1));
    StackScreen::FromJson(fields);
}

}  // namespace game::ui
