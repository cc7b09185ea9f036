/*
 * Connects main menu events to the tutorial manager. A team tab step passes two gates: the
 * settings at the player's current level and wave, then the manager's own check that it is due.
 * The spin step skips the settings gate.
 */
#include "game/ui/tutorials/main_menu_tutorials.h"

namespace game::ui {

bool MainMenuTutorials::IsOffered(TutorialType type) const {
    return _settings.TryToShowTutorialBySettings(type, _progress.GetActualLevel(), _progress.GetActualStageByLevel());
}

void MainMenuTutorials::CheckSpinTutorial(engine::ui::RectTransform* spinButton) {
    if (spinButton) _manager.TryShowTutorialPart(TutorialType::Spin, 1, spinButton);
}

void MainMenuTutorials::CheckTeamTabTutorials(engine::ui::RectTransform* teamTab) {
    for (const TutorialType type : kTeamTabTutorials) {
        if (!IsOffered(type)) continue;
        // Home again is the hint this step shows, not whichever was shown last.
        if (_manager.TryShowTutorialPart(type, 1, teamTab)) _manager.SetHintDefaultParent();
    }
}

void MainMenuTutorials::SaveTeamTabTutorials() {
    for (const TutorialType type : kTeamTabTutorials) {
        // The settings are asked again at save time, so a step they no longer offer stays unsaved.
        if (IsOffered(type)) _manager.TrySaveTutorialPart(type, 1);
    }
}

}  // namespace game::ui
