#pragma once
#include <cstdint>

#include "game/ui/tutorial_type.h"

namespace engine::ui {
class RectTransform;
}

namespace game::ui {

// Shows, hides and records the hint of one tutorial step. The screens decide when a step is tried
// and which control it points at; the manager decides whether it is due.
class ITutorialManager {
public:
    virtual ~ITutorialManager() = default;

    // Shows the step beside `anchor` when it is due; a null anchor shows nothing.
    virtual bool TryShowTutorialPart(TutorialType type, std::int32_t step, engine::ui::RectTransform* anchor) = 0;
    // Records the step as done, but only if it was shown since the game started.
    virtual void TrySaveTutorialPart(TutorialType type, std::int32_t step) = 0;
    virtual void HideTutorialPart() = 0;
    virtual void ChangeHintParent(engine::ui::RectTransform* parent) = 0;
    virtual void SetHintDefaultParent() = 0;
    virtual bool IsTutorialCompleted(TutorialType type, std::int32_t step) const = 0;
};

}  // namespace game::ui
