#pragma once
#include "engine/di/inject.h"
#include "game/ui/main_menu/battle_only_parts.h"
#include "game/ui/main_menu/main_menu_screen.h"
#include "game/ui/team/team_screen.h"
#include "libs/navigation/stack_navigator.h"
#include "libs/navigation/stack_screen.h"

namespace game::ui {

// The view over the battle field. It shows and hides the battle's own interface parts with itself.
class BattleScreen final : public quillfern::navigation::StackScreen {
public:
    using ConstructInject = engine::di::Inject<BattleOnlyParts*>;
    void Construct(BattleOnlyParts* parts) { _parts = parts; }

    void OnAppear(quillfern::navigation::Completion onComplete) override {
        if (_parts) _parts->SetShown(true);
        StackScreen::OnAppear(std::move(onComplete));
    }
    void OnDisappear(quillfern::navigation::Completion onComplete) override {
        if (_parts) _parts->SetShown(false);
        StackScreen::OnDisappear(std::move(onComplete));
    }

private:
    BattleOnlyParts* _parts = nullptr;
};

class GamePlayScreen final : public quillfern::navigation::StackScreen {};

// The tabs' screens on the stack navigator: the first is pushed, later ones reset the history.
class NavigatorMainMenuScreens final : public IMainMenuScreens {
public:
    using Inject = engine::di::Inject<quillfern::navigation::StackNavigator&>;
    explicit NavigatorMainMenuScreens(quillfern::navigation::StackNavigator& navigator) : _navigator(navigator) {}

    const void* Current() const override { return _navigator.Current(); }
    const void* OpenBattleScreen() override { return Open<BattleScreen>(); }
    const void* OpenTeamScreen() override { return Open<team::TeamScreen>(); }

private:
    template <class T>
    const void* Open() {
        if (!_navigator.Current()) return &_navigator.Push<T>();
        return &_navigator.ResetTo<T>();
    }

    quillfern::navigation::StackNavigator& _navigator;
};

}  // namespace game::ui
