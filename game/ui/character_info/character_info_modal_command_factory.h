#pragma once
#include <memory>
#include <string>

#include "engine/di/inject.h"
#include "game/economy/roster/i_player_team_service.h"
#include "game/ui/preview/i_preview_service.h"
#include "game/ui/tutorials/i_tutorial_manager.h"
#include "libs/navigation/screen_command.h"
#include "libs/navigation/screen_command_getter.h"

namespace engine::di {
class Container;
}

namespace game::ui {

class CharacterInfoModal;
using CharacterInfoModalCommand = quillfern::navigation::ScreenCommand<CharacterInfoModal>;
using CharacterInfoModalCommandGetter = quillfern::navigation::ScreenCommandGetter<CharacterInfoModal>;

// Makes the character window's five commands by their ScreenCommands names; any other name
// makes none.
class CharacterInfoModalCommandFactory final : public quillfern::navigation::IScreenCommandFactory {
public:
    using Inject = engine::di::Inject<ITutorialManager*, IPreviewService*, economy::IPlayerTeamService*>;
    CharacterInfoModalCommandFactory(ITutorialManager* tutorial, IPreviewService* preview,
                                     economy::IPlayerTeamService* roster)
        : _tutorial(tutorial), _preview(preview), _roster(roster) {}

    std::unique_ptr<quillfern::navigation::ICommand> Create(const std::string& name) override;

private:
    ITutorialManager* _tutorial;
    IPreviewService* _preview;
    economy::IPlayerTeamService* _roster;
};

// The character window's command cache, one for the scene, then the factory it makes the
// commands with. The window hands the cache itself before each command it runs.
void BindCharacterInfoModalCommands(engine::di::Container& c);

// Shows the window: the single-character preview, no hint, the window's listeners attached.
class CharacterInfoModalOpenCommand final : public CharacterInfoModalCommand {
public:
    CharacterInfoModalOpenCommand(ITutorialManager* tutorial, IPreviewService* preview)
        : _tutorial(tutorial), _preview(preview) {}
    void Execute() override;

private:
    ITutorialManager* _tutorial;
    IPreviewService* _preview;
};

// Hides it: the formation preview again, no hint, every listener detached.
class CharacterInfoModalCloseCommand final : public CharacterInfoModalCommand {
public:
    CharacterInfoModalCloseCommand(ITutorialManager* tutorial, IPreviewService* preview)
        : _tutorial(tutorial), _preview(preview) {}
    void Execute() override;

private:
    ITutorialManager* _tutorial;
    IPreviewService* _preview;
};

// Draws the window's character in every part, sets the arrows and the preview.
class CharacterInfoModalSetInfoCommand final : public CharacterInfoModalCommand {
public:
    CharacterInfoModalSetInfoCommand(IPreviewService* preview, economy::IPlayerTeamService* roster)
        : _preview(preview), _roster(roster) {}
    void Execute() override;

private:
    IPreviewService* _preview;
    economy::IPlayerTeamService* _roster;
};

// Steps to the neighbour of the shown character in the roster screen's order.
class CharacterInfoModalStepCommand : public CharacterInfoModalCommand {
public:
    CharacterInfoModalStepCommand(economy::IPlayerTeamService* roster, int step) : _roster(roster), _step(step) {}
    void Execute() override;

private:
    economy::IPlayerTeamService* _roster;
    int _step;
};

class CharacterInfoModalNextCommand final : public CharacterInfoModalStepCommand {
public:
    explicit CharacterInfoModalNextCommand(economy::IPlayerTeamService* roster)
        : CharacterInfoModalStepCommand(roster, 1) {}
};

class CharacterInfoModalPreviousCommand final : public CharacterInfoModalStepCommand {
public:
    explicit CharacterInfoModalPreviousCommand(economy::IPlayerTeamService* roster)
        : CharacterInfoModalStepCommand(roster, -1) {}
};

// The place of `unit` in `sorted` (by object, else by id); -1 when absent.
int FindUnitIndex(const economy::UnitDataList& sorted, const economy::UnitDataPtr& unit);

}  // namespace game::ui
