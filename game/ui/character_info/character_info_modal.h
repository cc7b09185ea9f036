#pragma once
#include <memory>
#include <vector>

#include "engine/di/inject.h"
#include "engine/input/input_keys.h"
#include "engine/signals/connection.h"
#include "engine/signals/signal_bus.h"
#include "game/economy/game_progress_service.h"
#include "game/economy/roster/i_player_team_service.h"
#include "game/ui/button.h"
#include "game/ui/character_info/character_info_screen_component.h"
#include "libs/navigation/screen_command_getter.h"
#include "libs/navigation/stack_screen.h"

namespace quillfern::navigation {
class StackNavigator;
}

namespace game::ui {


// The window in which the player studies one character and upgrades it. The team screen pushes
// it and then hands it the character (SetCharacterInfo).
//
//   appear    -> "CharacterInfoScreenOpen": single-character preview, hint hidden, arrows, exit
//                and the roster signal attached
//   SetCharacterInfo(unit) -> ScreenChangeSignal{characterShow}, then "CharacterInfoScreenSet":
//                every part draws the unit, the arrows follow its place in the sorted roster
//   a roster change while shown -> the character shown is drawn again (whichever one changed)
//   disappear -> "CharacterInfoScreenClose": formation preview, hint hidden, all detached
// Keys while on top: Left/Right the arrows, L/T the tabs, Escape the exit button.
class CharacterInfoModal final : public quillfern::navigation::StackScreen {
public:
    // Above the full screens' keys, below the ability window's.
    static constexpr int kKeysPriority = 30;

    using Getter = quillfern::navigation::ScreenCommandGetter<CharacterInfoModal>;
    using ConstructInject = engine::di::Inject<Getter&, engine::signals::SignalBus*, economy::GameProgressService*,
                                               engine::input::InputKeys*>;
    void Construct(Getter& getter, engine::signals::SignalBus* signalBus, economy::GameProgressService* progress,
                   engine::input::InputKeys* keys = nullptr);

    void OnAppear(quillfern::navigation::Completion onComplete) override;
    void OnDisappear(quillfern::navigation::Completion onComplete) override;

    void SetCharacterInfo(const economy::UnitDataPtr& data);
    // The way in: pushed on the navigator, then handed the roster's own character.
    static CharacterInfoModal& Open(quillfern::navigation::StackNavigator& navigator, const economy::UnitDataPtr& data);
    const economy::UnitDataPtr& ActiveUnitInPreview() const { return _activeUnitInPreview; }

    void SubscribeSignals(bool subscribed);
    void SubscribeScreenComponents(bool subscribed);

    // What the arrows, the exit button and their keys do; each acts only while the window is on top.
    void ShowNextCharacter();
    void ShowPreviousCharacter();
    void Exit();
    // Escape: the exit button's way out.
    bool OnBack() override;
    // Left, Right, L (level tab) and T (tier tab), each the way its button goes.
    bool OnKey(const engine::input::KeyPress& press);
    // On top of its navigator and still shown (its disappear may not have run yet).
    bool IsOnTop() const;
    bool IsShown() const { return _shown; }

    Button* ExitButton() const { return _exitButton; }
    Button* PreviousCharacterButton() const { return _previousCharacterButton; }
    Button* NextCharacterButton() const { return _nextCharacterButton; }
    const std::vector<CharacterInfoScreenComponent*>& ScreenComponents() const { return _screenComponents; }
    // The part of a kind, or null.
    template <class T>
    T* FindScreenComponent() const {
        for (auto* component : _screenComponents)
            if (auto* found = dynamic_cast<T*>(component)) return found;
        return nullptr;
    }

    // exitButton, previousCharacterButton, nextCharacterButton (paths), screenComponents (paths).
    void FromJson(engine::scene::FieldReader& fields) override;

private:
    void Run(std::string_view command);

    // The scene's cache, shared with any window made after this one.
    Getter* _getter = nullptr;
    engine::signals::SignalBus* _signalBus = nullptr;
    economy::GameProgressService* _progress = nullptr;
    Button* _exitButton = nullptr;
    Button* _previousCharacterButton = nullptr;
    Button* _nextCharacterButton = nullptr;
    std::vector<CharacterInfoScreenComponent*> _screenComponents;
    economy::UnitDataPtr _activeUnitInPreview;
    bool _shown = false;
    engine::signals::Connection _unitUpdated;
    engine::input::InputKeys* _keys = nullptr;
    engine::signals::Connection _exitClick, _previousClick, _nextClick, _keyPresses;
};

}  // namespace game::ui
