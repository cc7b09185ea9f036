/*
 * Runs the character window by named commands: appearing opens it, disappearing closes it, a new
 * unit sets it and the arrows step through the roster. The commands call back into this class, to
 * attach or detach its listeners and to hand over the neighbouring unit. Construct has to come
 * before the window appears, as no command runs without the getter. Buttons and keys end in the
 * same methods, which act while the window is on top.
 */
#include "game/ui/character_info/character_info_modal.h"

#include <string>
#include <utility>

#include "engine/scene/field_reader.h"
#include "game/ui/character_info/character_info_modal_command_factory.h"
#include "game/ui/character_info/character_stats_handler.h"
#include "game/ui/screen_change_signal.h"
#include "libs/navigation/screen_commands.h"
#include "libs/navigation/stack_navigator.h"

namespace game::ui {

using quillfern::navigation::ScreenCommands;

void CharacterInfoModal::Construct(Getter& getter, engine::signals::SignalBus* signalBus,
                                   economy::GameProgressService* progress, engine::input::InputKeys* keys) {
    // The getter is kept by address, so the object passed in must outlive the window's use of it.
    _getter = &getter;
    _signalBus = signalBus;
    _progress = progress;
    _keys = keys;
}

void CharacterInfoModal::Run(std::string_view command) {
    if (!_getter) return;
    // Handed first, so the cache serves this window even when another one used it since.
    _getter->HandleScreen(this);
    _getter->GetCommand(std::string(command)).Execute();
}

void CharacterInfoModal::OnAppear(quillfern::navigation::Completion onComplete) {
    StackScreen::OnAppear(std::move(onComplete));
    _shown = true;
    Run(ScreenCommands::CharacterInfoScreenOpen);
    if (_keys) _keyPresses = _keys->Subscribe(kKeysPriority, [this](const engine::input::KeyPress& press) { return OnKey(press); });
}

void CharacterInfoModal::OnDisappear(quillfern::navigation::Completion onComplete) {
    StackScreen::OnDisappear(std::move(onComplete));
    // Cleared before the close command runs, so a roster signal or a click that arrives while the
    // listeners are still attached has no effect.
    _shown = false;
    _keyPresses.Reset();
    Run(ScreenCommands::CharacterInfoScreenClose);
}

void CharacterInfoModal::SetCharacterInfo(const economy::UnitDataPtr& data) {
    // Stored before anything else, because the set command takes no unit and reads this member
    // instead.
    _activeUnitInPreview = data;
    if (_signalBus) {
        Signals::ScreenChangeSignal signal;
        signal.characterShow = true;
        signal.unitData = data;
        // Without the progress service the signal still goes out, with its level and wave left at
        // their initial values.
        if (_progress) {
            signal.level = _progress->GetActualLevel();
            signal.wave = _progress->GetActualStageByLevel();
        }
        _signalBus->Fire(signal);
    }
    Run(ScreenCommands::CharacterInfoScreenSet);
}

CharacterInfoModal& CharacterInfoModal::Open(quillfern::navigation::StackNavigator& navigator,
                                             const economy::UnitDataPtr& data) {
    auto& modal = navigator.Push<CharacterInfoModal>();
    modal.SetCharacterInfo(data);
    return modal;
}

void CharacterInfoModal::SubscribeSignals(bool subscribed) {
    // Dropping the old connection first means that subscribing twice still leaves one handler, so
    // one roster change causes one redraw.
    _unitUpdated.Reset();
    if (!subscribed || !_signalBus) return;
    // Whichever character changed, the one on show is drawn again: another character's cards
    // arriving must not switch the window to it.
    _unitUpdated = _signalBus->Connect<Signals::UnitDataUpdateSignal>([this] {
        // The argument is the member itself, so its assignment in SetCharacterInfo changes
        // nothing; the call serves to fire the signal and draw the parts again.
        if (_shown && _activeUnitInPreview) SetCharacterInfo(_activeUnitInPreview);
    });
}

void CharacterInfoModal::SubscribeScreenComponents(bool subscribed) {
    _exitClick.Reset();
    _previousClick.Reset();
    _nextClick.Reset();
    if (subscribed) {
        if (_exitButton) _exitClick = _exitButton->ConnectClick([this] { Exit(); });
        if (_previousCharacterButton)
            _previousClick = _previousCharacterButton->ConnectClick([this] { ShowPreviousCharacter(); });
        if (_nextCharacterButton) _nextClick = _nextCharacterButton->ConnectClick([this] { ShowNextCharacter(); });
    }
    // The parts get the same flag, so they attach and detach together with the window's buttons.
    for (auto* component : _screenComponents) component->Subscribe(subscribed);
}

bool CharacterInfoModal::IsOnTop() const {
    return _shown && StackScreen::IsOnTop();
}

void CharacterInfoModal::ShowNextCharacter() {
    if (IsOnTop()) Run(ScreenCommands::CharacterInfoScreenNext);
}

void CharacterInfoModal::ShowPreviousCharacter() {
    if (IsOnTop()) Run(ScreenCommands::CharacterInfoScreenPrevious);
}

void CharacterInfoModal::Exit() {
    if (IsOnTop()) Navigator()->Pop();
}

bool CharacterInfoModal::OnBack() {
    if (!IsOnTop()) return false;
    Exit();
    return true;
}

bool CharacterInfoModal::OnKey(const engine::input::KeyPress& press) {
    // Repeats from a held key are refused, so one press moves by one character.
    if (!IsOnTop() || press.repeat) return false;
    using engine::input::Key;
    switch (press.key) {
        case Key::Left:
            ShowPreviousCharacter();
            // The key counts as handled even at the end of the roster, where the step command
            // changes nothing.
            return true;
        case Key::Right:
            ShowNextCharacter();
            return true;
        case Key::L:
        case Key::T: {
            auto* stats = FindScreenComponent<CharacterStatsHandler>();
            // With no stats part in the window, L and T are reported as not handled.
            if (!stats) return false;
            if (press.key == Key::L) stats->OnStatsTabPressed();
            else stats->OnTierTabPressed();
            return true;
        }
        default: return false;
    }
}

void CharacterInfoModal::FromJson(engine::scene::FieldReader& fields) {
    fields.ReadRef("exitButton", _exitButton);
    fields.ReadRef("previousCharacterButton", _previousCharacterButton);
    fields.ReadRef("nextCharacterButton", _nextCharacterButton);
    // Parts are subscribed and drawn in the order this list holds them, and FindScreenComponent
    // returns the first match.
    fields.ReadRefs("screenComponents", _screenComponents);
    StackScreen::FromJson(fields);
}

}  // namespace game::ui
