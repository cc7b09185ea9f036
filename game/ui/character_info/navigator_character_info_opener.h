#pragma once
#include "engine/di/inject.h"
#include "game/ui/character_info/character_info_modal.h"
#include "game/ui/team/i_character_info_opener.h"
#include "libs/navigation/stack_navigator.h"

namespace game::ui {

// The team screen's Info: the character window pushed on the screens' navigator with the card's
// character.
class NavigatorCharacterInfoOpener final : public team::ICharacterInfoOpener {
public:
    using Inject = engine::di::Inject<quillfern::navigation::StackNavigator&>;
    using Interfaces = engine::di::Interfaces<team::ICharacterInfoOpener>;
    explicit NavigatorCharacterInfoOpener(quillfern::navigation::StackNavigator& navigator) : _navigator(navigator) {}

    void OpenCharacterInfo(const std::shared_ptr<model::UnitData>& unit) override {
        CharacterInfoModal::Open(_navigator, unit);
    }

private:
    quillfern::navigation::StackNavigator& _navigator;
};

}  // namespace game::ui
