/*
 * Runs the defeat screen from making its hints to announcing that it has closed. Construct only
 * stores what it is given; the hint views are made by Awake or, if something was still missing
 * then, by OnAppear. Listeners live from OnAppear to OnDisappear, which also fires the closing
 * signal. OK, the keys, back and the unattended close all end in Continue, while a hint pops the
 * screen itself and then switches the main menu's tab.
 */
#include "game/ui/results/loose_screen.h"

#include <utility>

#include "engine/log/log.h"
#include "engine/scene/field_reader.h"
#include "engine/scene/object_builder.h"
#include "game/ui/results/log_texts.h"
#include "game/ui/results/result_screen_signals.h"
#include "libs/navigation/stack_navigator.h"

namespace game::ui {

void LooseScreen::Construct(engine::signals::SignalBus& signalBus, const LooseScreenConfig* config,
                            MainMenuScreen* mainMenu, engine::scene::World* world,
                            const engine::scene::ComponentRegistry* registry, engine::scene::TemplateReader* templates,
                            engine::di::Container& container, ResultScreensAutoClose* autoClose,
                            engine::input::InputActions* actions) {
    _actions = actions;
    _signalBus = &signalBus;
    _config = config;
    _mainMenu = mainMenu;
    _world = world;
    _registry = registry;
    _templates = templates;
    _container = &container;
    _autoClose = autoClose;
}

void LooseScreen::Awake() { CreateHintViews(); }

void LooseScreen::CreateHintViews() {
    // The flag is set only once everything needed is there, so a call that comes too early can be
    // repeated. Once set it stays set, so a later showing neither doubles the hints nor retries a
    // failed template.
    if (_hintsCreated || !_config || !_world || !_registry || !_templates) return;
    _hintsCreated = true;
    engine::scene::Transform* root = _hintRoot ? _hintRoot : &GameObject().Transform();
    const auto source = _templates->Load(_config->hintViewTemplate);
    for (const auto& hint : _config->HintVariants()) {
        auto& object = engine::scene::Instantiate(*_world, *_registry, *source, root, _container);
        auto* view = object.GetComponent<LooseScreenHintView>();
        if (!view) {
            engine::log::Error(results::log_texts::kNoHintTemplate, _config->hintViewTemplate);
            // Every hint uses the same template, so the rest would fail too: the object just made
            // is removed and the loop ends after one log entry.
            _world->DestroyImmediate(object);
            return;
        }
        view->SetHitInfoInfo(hint);
        _hintViews.push_back(view);
    }
}

void LooseScreen::OnAppear(quillfern::navigation::Completion onComplete) {
    StackScreen::OnAppear(std::move(onComplete));
    CreateHintViews();
    _shown = true;
    if (_okButton) _okConnection = _okButton->ConnectClick([this] { Continue(); });
    // The views outlast a showing, so connections from an earlier one are dropped before new ones
    // are made.
    _hintConnections.clear();
    for (auto* view : _hintViews)
        _hintConnections.push_back(view->ConnectGoClick([this](MainMenuButtonType type) { HintChosen(type); }));
    // Space or Enter is a click on OK, and never spins the reels under the screen.
    if (_actions) {
        _keys = _actions->Subscribe(kKeyPriority, [this](engine::input::InputAction action) {
            // False leaves the key to other listeners: for any other action, and while another
            // screen covers this one.
            if (action != engine::input::InputAction::Spin || !IsOnTop()) return false;
            engine::ui::PointerEvent key;
            if (_okButton) _okButton->OnPointerClick(key);
            // The key is taken even without an OK button, so it does not reach the reels.
            return true;
        });
    }
}

void LooseScreen::OnDisappear(quillfern::navigation::Completion onComplete) {
    StackScreen::OnDisappear(std::move(onComplete));
    _okConnection.Reset();
    _keys.Reset();
    _hintConnections.clear();
    // Reads and clears the flag in one step: a second OnDisappear, or one with no OnAppear before
    // it, fires no signal.
    if (!std::exchange(_shown, false)) return;
    if (_signalBus) _signalBus->Fire(signals::LooseScreenClosedSignal{});
}

void LooseScreen::Update(float) {
    // Closing from the frame after the push keeps the navigator's push finished before the pop.
    if (_shown && _autoClose && _autoClose->enabled) Continue();
}

bool LooseScreen::OnBack() {
    Continue();
    // True whether or not the screen was popped, so back is reported as handled even when this
    // screen is not on top.
    return true;
}

void LooseScreen::Continue() {
    PopIfOnTop();
}

void LooseScreen::HintChosen(MainMenuButtonType type) {
    // The pop decides: if this screen is not on top, the click changes no tab either.
    if (!PopIfOnTop()) return;
    if (_mainMenu) _mainMenu->SetScreen(type);
}

void LooseScreen::FromJson(engine::scene::FieldReader& fields) {
    fields.ReadRef("okButton", _okButton);
    fields.ReadTransform("hintRoot", _hintRoot);
    StackScreen::FromJson(fields);
}

}  // namespace game::ui
