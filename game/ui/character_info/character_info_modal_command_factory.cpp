/*
 * Creates the character window's commands by name and carries them out. The factory passes along
 * the preview, tutorial and roster services, and the commands skip the work of a service that is
 * null. The screen they act on must be set before Execute, which the window does by handing itself
 * to the getter. Stepping goes back through the window's SetCharacterInfo, which runs the set
 * command, so the parts and arrows follow the new unit.
 */
#include "game/ui/character_info/character_info_modal_command_factory.h"

#include "engine/di/container.h"
#include "engine/log/log.h"
#include "game/ui/character_info/character_info_modal.h"
#include "game/ui/character_info/log_texts.h"
#include "libs/navigation/screen_commands.h"

namespace game::ui {

using quillfern::navigation::ScreenCommands;

void BindCharacterInfoModalCommands(engine::di::Container& c) {
    c.Bind<CharacterInfoModalCommandGetter>()
        .FromMethod([](engine::di::Container& owner) {
            return std::make_unique<CharacterInfoModalCommandGetter>(owner.Resolve<CharacterInfoModalCommandFactory>());
        })
        .AsSingle();
    c.Bind<CharacterInfoModalCommandFactory>().AsSingle();
}

std::unique_ptr<quillfern::navigation::ICommand> CharacterInfoModalCommandFactory::Create(const std::string& name) {
    if (name == ScreenCommands::CharacterInfoScreenOpen)
        return std::make_unique<CharacterInfoModalOpenCommand>(_tutorial, _preview);
    if (name == ScreenCommands::CharacterInfoScreenClose)
        return std::make_unique<CharacterInfoModalCloseCommand>(_tutorial, _preview);
    if (name == ScreenCommands::CharacterInfoScreenSet)
        return std::make_unique<CharacterInfoModalSetInfoCommand>(_preview, _roster);
    if (name == ScreenCommands::CharacterInfoScreenNext) return std::make_unique<CharacterInfoModalNextCommand>(_roster);
    if (name == ScreenCommands::CharacterInfoScreenPrevious)
        return std::make_unique<CharacterInfoModalPreviousCommand>(_roster);
    return nullptr;
}

void CharacterInfoModalOpenCommand::Execute() {
    if (_preview) _preview->SetCharacterPreviewZone();
    if (_tutorial) _tutorial->HideTutorialPart();
    screen->SubscribeScreenComponents(true);
    screen->SubscribeSignals(true);
}

void CharacterInfoModalCloseCommand::Execute() {
    if (_preview) _preview->SetTeamPreviewZone();
    if (_tutorial) _tutorial->HideTutorialPart();
    screen->SubscribeScreenComponents(false);
    screen->SubscribeSignals(false);
}

int FindUnitIndex(const economy::UnitDataList& sorted, const economy::UnitDataPtr& unit) {
    if (!unit) return -1;
    // The same object wins over an equal id. The second pass finds the unit when the roster holds
    // another object for the same id, and it skips null entries because it has to read their ids.
    for (std::size_t i = 0; i < sorted.size(); ++i)
        if (sorted[i] == unit) return static_cast<int>(i);
    for (std::size_t i = 0; i < sorted.size(); ++i)
        if (sorted[i] && sorted[i]->Id() == unit->Id()) return static_cast<int>(i);
    return -1;
}

void CharacterInfoModalSetInfoCommand::Execute() {
    const economy::UnitDataPtr& unit = screen->ActiveUnitInPreview();
    // A null unit is passed on too, so the parts must accept null.
    for (auto* component : screen->ScreenComponents()) component->SetActiveUnit(unit);
    // These starting values fail both arrow tests below, so without a roster neither arrow is
    // active.
    int index = -1, count = 0;
    if (_roster) {
        const economy::UnitDataList sorted = _roster->GetAllUnitsSorted();
        index = FindUnitIndex(sorted, unit);
        count = static_cast<int>(sorted.size());
        if (index < 0 && unit) engine::log::Warning(character_info::log_texts::kCharacterNotInRoster, unit->Id());
    }
    // With three units, place 0 activates the next arrow alone, place 1 both and place 2 the
    // previous alone. A single unit, or one not found (-1), activates neither.
    if (auto* previous = screen->PreviousCharacterButton()) previous->SetActive(index > 0);
    if (auto* next = screen->NextCharacterButton()) next->SetActive(index >= 0 && index < count - 1);
    if (_preview && unit) _preview->SetCharaterPreview(*unit);
}

void CharacterInfoModalStepCommand::Execute() {
    if (!_roster) return;
    // The order is fetched again for each step, so a roster that changed since the last draw is
    // stepped through in its present order.
    const economy::UnitDataList sorted = _roster->GetAllUnitsSorted();
    const int index = FindUnitIndex(sorted, screen->ActiveUnitInPreview());
    if (index < 0) return;
    const int target = index + _step;
    // The ends do not wrap: from place 2 of three, a step of 1 gives 3 and is refused, as is -1
    // from place 0.
    if (target < 0 || target >= static_cast<int>(sorted.size())) return;
    // Going through the window stores the unit and fires the screen change signal before the set
    // command draws it.
    screen->SetCharacterInfo(sorted[static_cast<std::size_t>(target)]);
}

}  // namespace game::ui
