/*
 * Satisfies the tutorial interface with calls that do nothing or answer false, so code depending
 * on it can run without tutorials.
 */
#pragma once
#include <cstdint>

#include "engine/di/inject.h"
#include "game/ui/tutorials/i_tutorial_manager.h"

namespace game::shell {

// Stand-in until tutorials are built: shows no hint and keeps no progress.
class TutorialManagerStandIn final : public ui::ITutorialManager {
public:
    using Interfaces = engine::di::Interfaces<ui::ITutorialManager>;

    bool TryShowTutorialPart(ui::TutorialType, std::int32_t, engine::ui::RectTransform*) override { return false; }
    void TrySaveTutorialPart(ui::TutorialType, std::int32_t) override {}
    void HideTutorialPart() override {}
    void ChangeHintParent(engine::ui::RectTransform*) override {}
    void SetHintDefaultParent() override {}
    // Stays false even after TrySaveTutorialPart, so a caller must not wait for it to turn true.
    bool IsTutorialCompleted(ui::TutorialType, std::int32_t) const override { return false; }
};

}  // namespace game::shell
