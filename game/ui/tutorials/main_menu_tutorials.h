#pragma once
#include <array>

#include "engine/ui/rect_transform.h"
#include "game/economy/game_progress_service.h"
#include "game/ui/tutorials/i_tutorial_manager.h"
#include "game/ui/tutorials/tutorial_config.h"

namespace game::ui {

// The steps the main menu owns: Spin 1 at its spin button, and step 1 of Update, NewCharacter and
// TierUp at its team tab, each of the three tried and saved only while its settings offer it at
// the player's level and wave.
class MainMenuTutorials {
public:
    static constexpr std::array<TutorialType, 3> kTeamTabTutorials = {TutorialType::Update, TutorialType::NewCharacter,
                                                                       TutorialType::TierUp};

    MainMenuTutorials(ITutorialManager& manager, const TutorialSettings& settings,
                      const economy::GameProgressService& progress)
        : _manager(manager), _settings(settings), _progress(progress) {}

    void CheckSpinTutorial(engine::ui::RectTransform* spinButton);
    // A new stage: every team tab step the settings now offer is tried in turn (a later one takes
    // the hint over, and all of them are done with one press of the tab).
    void CheckTeamTabTutorials(engine::ui::RectTransform* teamTab);
    // The team tab pressed: its offered steps are done.
    void SaveTeamTabTutorials();
    void HideTutorialPart() { _manager.HideTutorialPart(); }

    bool IsOffered(TutorialType type) const;

private:
    ITutorialManager& _manager;
    const TutorialSettings& _settings;
    const economy::GameProgressService& _progress;
};

}  // namespace game::ui
