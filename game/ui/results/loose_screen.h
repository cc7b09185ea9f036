#pragma once
#include "engine/di/inject.h"
#include "engine/signals/connection.h"
#include "engine/signals/signal_bus.h"
#include "game/ui/button.h"
#include "game/ui/results/result_screens_auto_close.h"
#include "libs/navigation/stack_screen.h"

namespace game::ui {

// Shown when the player's team is wiped out; hiding it sends the team back into the same wave.
//
//   shown -> OK clicked (or, unattended, the next frame) -> pop -> hidden: LooseScreenClosedSignal
//
// The hints that lead to the other tabs come with the team screen.
class LooseScreen final : public quillfern::navigation::StackScreen {
public:
    using ConstructInject = engine::di::Inject<engine::signals::SignalBus&, ResultScreensAutoClose*>;
    void Construct(engine::signals::SignalBus& signalBus, ResultScreensAutoClose* autoClose);

    void OnAppear(quillfern::navigation::Completion onComplete) override;
    void OnDisappear(quillfern::navigation::Completion onComplete) override;
    void Update(float deltaTime) override;

    // okButton.
    void FromJson(engine::scene::FieldReader& fields) override;

private:
    void Continue();

    engine::signals::SignalBus* _signalBus = nullptr;
    const ResultScreensAutoClose* _autoClose = nullptr;
    Button* _okButton = nullptr;
    bool _shown = false;
    engine::signals::Connection _okConnection;
};

}  // namespace game::ui
