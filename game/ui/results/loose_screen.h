#pragma once
#include <vector>

#include "engine/di/container.h"
#include "engine/di/inject.h"
#include "engine/scene/component_registry.h"
#include "engine/input/input_action.h"
#include "engine/scene/template_reader.h"
#include "engine/scene/world.h"
#include "engine/signals/connection.h"
#include "engine/signals/signal_bus.h"
#include "game/ui/button.h"
#include "game/ui/main_menu/main_menu_screen.h"
#include "game/ui/results/loose_screen_config.h"
#include "game/ui/results/loose_screen_hint_view.h"
#include "game/ui/results/result_screens_auto_close.h"
#include "libs/navigation/stack_screen.h"

namespace game::ui {

// Shown when the player's team is wiped out; hiding it sends the team back into the same wave.
//
//   created -> one hint view per hint of the configuration, in order, under hintRoot
//   shown   -> OK: pop. A hint's go: pop, then the main menu opens that hint's tab.
//              (Unattended: OK on the next frame.) Only the screen on top acts.
//   hidden  -> listeners off, LooseScreenClosedSignal once per showing
class LooseScreen final : public quillfern::navigation::StackScreen {
public:
    // Space and Enter reach the modal before anything under it.
    static constexpr int kKeyPriority = 30;

    using ConstructInject =
        engine::di::Inject<engine::signals::SignalBus&, const LooseScreenConfig*, MainMenuScreen*,
                           engine::scene::World*, const engine::scene::ComponentRegistry*,
                           engine::scene::TemplateReader*, engine::di::Container&, ResultScreensAutoClose*,
                           engine::input::InputActions*>;
    void Construct(engine::signals::SignalBus& signalBus, const LooseScreenConfig* config, MainMenuScreen* mainMenu,
                   engine::scene::World* world, const engine::scene::ComponentRegistry* registry,
                   engine::scene::TemplateReader* templates, engine::di::Container& container,
                   ResultScreensAutoClose* autoClose, engine::input::InputActions* actions = nullptr);

    void Awake() override;
    void OnAppear(quillfern::navigation::Completion onComplete) override;
    void OnDisappear(quillfern::navigation::Completion onComplete) override;
    void Update(float deltaTime) override;
    // Escape is OK.
    bool OnBack() override;

    const std::vector<LooseScreenHintView*>& HintViews() const { return _hintViews; }

    // okButton, hintRoot (a path; this object when absent).
    void FromJson(engine::scene::FieldReader& fields) override;

private:
    void CreateHintViews();
    void HintChosen(MainMenuButtonType type);
    void Continue();

    engine::signals::SignalBus* _signalBus = nullptr;
    const LooseScreenConfig* _config = nullptr;
    MainMenuScreen* _mainMenu = nullptr;
    engine::scene::World* _world = nullptr;
    const engine::scene::ComponentRegistry* _registry = nullptr;
    engine::scene::TemplateReader* _templates = nullptr;
    engine::di::Container* _container = nullptr;
    const ResultScreensAutoClose* _autoClose = nullptr;
    engine::input::InputActions* _actions = nullptr;
    Button* _okButton = nullptr;
    engine::scene::Transform* _hintRoot = nullptr;
    bool _hintsCreated = false;
    bool _shown = false;
    std::vector<LooseScreenHintView*> _hintViews;
    engine::signals::Connection _okConnection;
    engine::signals::Connection _keys;
    std::vector<engine::signals::Connection> _hintConnections;
};

}  // namespace game::ui
