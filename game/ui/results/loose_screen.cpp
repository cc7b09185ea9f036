#include "game/ui/results/loose_screen.h"

#include <utility>

#include "engine/scene/field_reader.h"
#include "game/ui/results/result_screen_signals.h"
#include "libs/navigation/stack_navigator.h"

namespace game::ui {

void LooseScreen::Construct(engine::signals::SignalBus& signalBus, ResultScreensAutoClose* autoClose) {
    _signalBus = &signalBus;
    _autoClose = autoClose;
}

void LooseScreen::OnAppear(quillfern::navigation::Completion onComplete) {
    StackScreen::OnAppear(std::move(onComplete));
    _shown = true;
    if (_okButton) _okConnection = _okButton->ConnectClick([this] { Continue(); });
}

void LooseScreen::OnDisappear(quillfern::navigation::Completion onComplete) {
    StackScreen::OnDisappear(std::move(onComplete));
    _okConnection.Reset();
    if (!std::exchange(_shown, false)) return;
    if (_signalBus) _signalBus->Fire(signals::LooseScreenClosedSignal{});
}

void LooseScreen::Update(float) {
    // Closing from the frame after the push keeps the navigator's push finished before the pop.
    if (_shown && _autoClose && _autoClose->enabled) Continue();
}

void LooseScreen::Continue() {
    if (auto* navigator = Navigator(); navigator && navigator->Current() == this) navigator->Pop();
}

void LooseScreen::FromJson(engine::scene::FieldReader& fields) {
    fields.ReadRef("okButton", _okButton);
    StackScreen::FromJson(fields);
}

}  // namespace game::ui
