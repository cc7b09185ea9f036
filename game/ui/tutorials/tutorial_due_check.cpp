/*
 * Decides from the stored keys alone whether a step may be shown now.
 */
#include "game/ui/tutorials/tutorial_due_check.h"

#include "game/ui/tutorials/tutorial_config.h"

namespace game::ui {

bool IsTutorialPartDue(TutorialType type, std::int32_t step, const TutorialKeyLookup& hasKey) {
    if (step < 1) return false;
    if (hasKey(TutorialStepName(type, step))) return false;
    // Step 3, for example, waits for the key of step 2.
    return step == 1 || hasKey(TutorialStepName(type, step - 1));
}

}  // namespace game::ui
